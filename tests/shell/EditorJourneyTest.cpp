// One journey per editor, as a user makes it in the window: open a profile,
// change it through the editor, save, and read the saved file again. Its
// dump must be the dump of the original file with the same change made
// directly in the model (and the save's own date stamp).
#include "OpenProfileTestSupport.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "editor/EditorFrame.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamWriting.h"
#include "platform/Grid.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"
#include "tools/probe/ProfileDump.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

using namespace window_test;

namespace {

// Each editor test makes its change twice: once through the window, followed by Save, and once on
// a second model loaded fresh from the same fixture. ExpectSavedAs then writes that second model
// with the same writer and compares both dumps line by line. CModelFrame and CRowsEdit take the
// place of the main frame and the list dialog, so that the program's own conversion code can run
// on the second model. Both models share one Utility() and the CommandManager singleton, which is
// why the tests swap m_pProfile and clear the commands. The last test follows one CONDITION part
// through copy, delete, paste and export instead, and reads the exported bytes.
const QString kExportOkFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

// What the direct changes need of a frame: the profile they change.
class CModelFrame : public IEditorFrame
{
public:
    // Both pointers are borrowed and nothing here frees them, so the profile and the utility must
    // outlive the frame.
    CModelFrame(CMSF_Profile_ProfileData* pProfile, CCommonUtility* pUtility)
        : m_pProfile(pProfile), m_pUtility(pUtility)
    {
    }
    // There is no window behind this frame, so a request to show a view or rebuild the tree is
    // dropped and the model alone changes.
    void ActivateDocumentView(CMSF_Profile_PartInfo*, int) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override { return m_pProfile; }
    CCommonUtility* GetCommonUtility() override { return m_pUtility; }

private:
    CMSF_Profile_ProfileData* m_pProfile;
    CCommonUtility* m_pUtility;
};

// The list dialog of a direct command edit: changes the rows and accepts.
class CRowsEdit : public ICmdInfoListDialog
{
public:
    // The function is kept by value, but whatever it captures by reference must still be there
    // when the controller runs the dialog.
    explicit CRowsEdit(std::function<void(CDataCmdOperator&)> edit) : m_edit(std::move(edit)) {}
    // Changes the controller's rows in place and returns IDOK at once, so the controller goes on
    // as if a user had edited the list and pressed OK.
    int DoModal(CDataCmdOperator& rows) override
    {
        m_edit(rows);
        return IDOK;
    }

private:
    std::function<void(CDataCmdOperator&)> m_edit;
};

// The profile must have a FileSection with a FileInfo part; a member that is not found gives null,
// which the caller has to test.
CMSF_Profile_ItemInfo* DataOf(CMSF_Profile_ProfileData& profile, const QString& member)
{
    CMSF_Profile_ElemInfo* pElem = profile.FindSection("FileSection")->FindPart("FileInfo")->FindElem(member);
    return pElem ? pElem->FindItem(ITEMTYPE_DATA) : nullptr;
}

// Adds the two halves of every comparison to the fixture that runs the window: the save in place
// and the check of what it wrote.
class EditorJourneyTest : public OpenProfileTest
{
protected:
    // Saves in place as File > Save does; the document is then clean.
    void Save()
    {
        CMessageRecorder messages;
        m_app->OnFileSave();
        // A fatal failure here leaves Save alone, not the test that called it, which goes on to
        // its comparison.
        ASSERT_EQ(m_app->IsDocumentModified(), 0);
    }

    // The dump of the saved file against the dump of the expected model as
    // the program's writer writes it, with the save's stamp of the saved file.
    void ExpectSavedAs(CMSF_Profile_ProfileData& expected) const
    {
        // Loaded from disk again and not taken from the open document, so that anything lost in
        // writing shows up as a difference.
        CMSF_Profile_ProfileData saved(m_strPath, 16);
        // The expected model still has the fixture's date and time, while the saved file has those
        // of the save. Taking both texts over keeps the stamp out of the comparison.
        for (const char* member : {"ModDate", "ModTime"}) {
            CMSF_Profile_ItemInfo* pStamp = DataOf(saved, member);
            ASSERT_NE(pStamp, nullptr) << member;
            DataOf(expected, member)->SetValueText(pStamp->GetValueText());
        }
        const QString expectedPath = m_files.path() + QStringLiteral("/expected.kvdproj");
        // SaveProfile gets a path and no model: it writes the one m_pProfile points at. The
        // expected model is therefore lent for this one call and the former pointer put back right
        // after, which is null when the test has closed its project.
        CMSF_Profile_ProfileData* pOpen = std::exchange(Utility().m_pProfile, &expected);
        Utility().SaveProfile(expectedPath);
        Utility().m_pProfile = pOpen;
        // The expected model also goes through the writer and the reader, so whatever a round trip
        // alters in form is altered on both sides.
        CMSF_Profile_ProfileData written(expectedPath, 16);

        const QStringList savedLines = DumpProfile(saved).split('\n');
        const QStringList expectedLines = DumpProfile(written).split('\n');
        EXPECT_EQ(savedLines.size(), expectedLines.size());
        int differences = 0;
        // The size check above does not stop the test, so the loop is bounded by the shorter dump.
        // One line inserted early can shift all that follow, and eight reported differences are
        // enough to find the place.
        for (qsizetype i = 0; i < std::min(savedLines.size(), expectedLines.size()) && differences < 8; ++i) {
            if (savedLines[i] != expectedLines[i]) {
                ++differences;
                ADD_FAILURE() << "line " << i + 1 << "\n  saved:    " << savedLines[i].toStdString()
                              << "\n  expected: " << expectedLines[i].toStdString();
            }
        }
    }
};

}  // namespace

// Two cells in different parts are filled by keys alone: F2 starts the edit, the text is typed and
// Return takes it. A single save follows, so the file has to hold both.
TEST_F(EditorJourneyTest, CellsTypedInTheWorkViewAreWhatTheSavedFileHolds)
{
    Start();
    // The row is where the keys go and the member is the label of the same element in the model.
    // The two must match, or the direct change lands on another element than the typed one.
    const struct {
        const char* part;
        int row;
        const char* member;
        const char* text;
    } edits[] = {
        {"BlockInfo", 1, "VendorName", "Maker"},
        {"CInfo_Arg_Gr001_001_St", 2, "CInfo_Arg_Gr001_001_St002", "fill level"},
    };
    for (const auto& e : edits) {
        ASSERT_NE(FocusCell("BlockSection", e.part, e.row, ITEMTYPE_NAME), nullptr) << e.part;
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClicks(Focus(), e.text);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
    Save();

    CMSF_Profile_ProfileData expected(kEditorPathsFixture, 16);
    for (const auto& e : edits) {
        CMSF_Profile_PartInfo* pPart = expected.FindSection("BlockSection")->FindPart(e.part);
        pPart->FindElem(e.member)->FindItem(ITEMTYPE_NAME)->SetValueText(e.text);
    }
    ExpectSavedAs(expected);
}

// The direct half calls WriteParamInfo with the rows typed into the dialog and with the options
// the dialog showed, so that the two writes differ only in the way they were started.
TEST_F(EditorJourneyTest, ParametersTypedInTheParameterEditorAreWhatTheSavedFileHolds)
{
    Start(kExportOkFixture);
    // The texts stand in the order of grid columns 1 to 4: address, data type, category, name. The
    // direct rows below pick them by the same index.
    const char* const typed[][4] = {{"10", "WORD", "Setup", "speed"}, {"11", "INT16", "Setup", "offset"}};
    CMessageRecorder confirm;
    confirm.m_arrAnswers = {IDOK};
    ST_AUTO_SETTING_INPUT autoSetting;
    int bReadFromProfile = 0;
    EXPECT_TRUE(DriveModal<DialogVXNETParam>([&] { Frame()->OnCommand(ID_PARAM_INFO_EDITOR); },
                                             [&](DialogVXNETParam& dialog) {
                                                 // The options are copied out here because the dialog
                                                 // is at hand only inside this function, while the
                                                 // direct write needs them later.
                                                 autoSetting.bTicked = dialog.GetAutoSettingBox()->isChecked() ? 1 : 0;
                                                 autoSetting.strHeaderType = dialog.GetHeaderTypeEdit()->text();
                                                 bReadFromProfile = dialog.m_bReadFromProfile;
                                                 // Grid rows and columns count from 1 and the table
                                                 // from 0: row 1, column 1 takes \"10\" and row 2,
                                                 // column 4 takes \"offset\".
                                                 for (int row = 1; row <= 2; ++row) {
                                                     for (int col = 1; col <= 4; ++col) {
                                                         bool bCancel = false;
                                                         // Setting the cell text directly goes past the
                                                         // keyboard, so the handlers for the start and the
                                                         // end of an edit are called by hand around it, in
                                                         // that order.
                                                         dialog.OnBeforeEdit(row, col, &bCancel);
                                                         dialog.GetGrid()->setTextMatrix(
                                                             row, col, QString::fromLatin1(typed[row - 1][col - 1]));
                                                         dialog.OnAfterEdit(row, col);
                                                     }
                                                 }
                                                 dialog.GetOkButton()->click();
                                             }));
    Save();

    CMSF_Profile_ProfileData expected(kExportOkFixture, 16);
    CParamRowSet rows;
    // The sections come from the expected model, as does the profile the frame hands out below, so
    // the write lands there and not in the open document.
    expected.Get(SECTIONTYPE_COMM_IF, rows.m_arrCommIfSections);
    expected.Get(SECTIONTYPE_BLOCK, rows.m_arrBlockSections);
    rows.m_dwTypeCode = GetDeviceModelKind();
    for (const auto& t : typed) {
        _ST_PARAM_INFO row;
        row.strAddress = QString::fromLatin1(t[0]);
        row.strDataType = QString::fromLatin1(t[1]);
        row.strCategory = QString::fromLatin1(t[2]);
        row.strName = QString::fromLatin1(t[3]);
        rows.m_arrRows.append(row);
    }
    // The categories are gathered from the rows, so this comes after the last row is added and
    // before the write. Here both rows name the same one, Setup.
    BuildCategoryList(rows);
    CModelFrame frame(&expected, &Utility());
    QString error;
    EXPECT_TRUE(WriteParamInfo(rows, &frame, bReadFromProfile, autoSetting, &error)) << error.toStdString();
    // The command manager outlives this test's local model, so it is emptied before that model
    // goes out of scope.
    CommandManager::GetInstance()->Clear();
    ExpectSavedAs(expected);
}

// The direct half runs the same controller as the editor, with CRowsEdit in place of the dialog.
// It needs m_pProfile for itself, so the window's project is closed first.
TEST_F(EditorJourneyTest, ACommandChangedInTheCommandEditorIsWhatTheSavedFileHolds)
{
    Start();
    // Every command needs its comment before OK takes the list.
    const QStringList comments{"reads the state", "writes the mode", "resets the unit"};
    CMessageRecorder confirm;
    confirm.m_arrAnswers = {IDOK};
    EXPECT_TRUE(DriveModal<CDlgCmdInfo>([&] { Frame()->OnCommand(ID_CMD_INFO_EDITOR); },
                                        [&](CDlgCmdInfo& dialog) {
                                            // Row 1, column 3 of the grid is the comment that the
                                            // direct edit below sets as row 0, text 2, since the
                                            // row objects count from 0.
                                            for (int row = 1; row <= 3; ++row) {
                                                bool bCancel = false;
                                                dialog.OnBeforeEdit(row, 3, &bCancel);
                                                ASSERT_FALSE(bCancel);
                                                dialog.GetGrid()->setTextMatrix(row, 3, comments[row - 1]);
                                                dialog.OnAfterEdit(row, 3);
                                            }
                                            dialog.OnOK();
                                            // A list that OK refuses would leave the dialog on the
                                            // screen, so its being gone shows that the comments
                                            // were accepted.
                                            EXPECT_FALSE(dialog.isVisible());
                                        }));
    Save();
    m_app->OnFileClose();
    // The next step points m_pProfile at a local model, which must not happen while a project is
    // still open.
    ASSERT_FALSE(Utility().m_bProfileOpen);

    // The same change made by the editor's own conversion, without the window.
    CMSF_Profile_ProfileData expected(kEditorPathsFixture, 16);
    Utility().m_pProfile = &expected;
    {
        // The inner block ends the controller and the frame while m_pProfile still points at the
        // model they worked on.
        CModelFrame frame(&expected, &Utility());
        CCmdInfoController controller(&Utility(), &frame);
        CRowsEdit edit([&](CDataCmdOperator& rows) {
            for (int row = 0; row < 3; ++row)
                rows.GetRows().GetAt(row)->SetText(2, comments[row]);
        });
        controller.SetListDialog(&edit);
        EXPECT_EQ(controller.Run(), IDOK);
    }
    // The model is a local of this test, so the utility must not keep its address. ExpectSavedAs
    // lends it again for its own write only.
    Utility().m_pProfile = nullptr;
    CommandManager::GetInstance()->Clear();
    ExpectSavedAs(expected);
}

// A CONDITION part of the block section (a variable row, two condition
// rows): CONDITION1 `v1` of the variable row copied and deleted, `note`
// typed into its REMARK, `v1` pasted back. The row keeps its columns'
// order, and the exported profile file has `v1` in its variable row, with
// nothing named as left out.
TEST_F(EditorJourneyTest, AVariablePastedBackAfterARemarkReachesTheExportedVariableRow)
{
    QFile fixture(kEditorPathsFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    const QByteArray blockEnd = "</p:block>";
    // The replace below changes each occurrence it finds, so the closing tag must be there exactly
    // once for the part to be added once.
    ASSERT_EQ(xml.count(blockEnd), 1);
    // The inserted text ends with the closing tag it replaces, which makes the new part the last
    // child of the block element.
    xml.replace(blockEnd,
                "<p:condition label=\"Cond\" conditionNumber=\"1\" resultNumber=\"1\">"
                "<p:conditionVariable><p:conditionXVariable index=\"1\"><p:item>v1</p:item></p:conditionXVariable>"
                "</p:conditionVariable>"
                "<p:conditionMember><p:conditionX index=\"1\"><p:item>1</p:item></p:conditionX>"
                "<p:resultX index=\"1\"><p:item>a</p:item></p:resultX></p:conditionMember>"
                "<p:conditionMember><p:conditionX index=\"1\"><p:item>2</p:item></p:conditionX>"
                "<p:resultX index=\"1\"><p:item>b</p:item></p:resultX></p:conditionMember>"
                "</p:condition></p:block>");
    const QString source = m_files.filePath(QStringLiteral("condition.kvdproj"));
    QFile written(source);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write(xml) == xml.size());
    // Closing writes out the buffered bytes, which Start then reads.
    written.close();
    Start(source);

    const QString section = QStringLiteral("BlockSection");
    // Condition variables are numbered upwards from the base, so base + 1 is CONDITION1.
    const quint32 dwVariable1 = ITEMTYPE_CONDITIONVAR_BASE + 1;
    CWorkView* pView = FocusCell(section, QStringLiteral("Cond"), 1, dwVariable1);
    ASSERT_NE(pView, nullptr);
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(Focus(), Qt::Key_Delete);
    // Grid row 1 is element 0 of the part. For an empty list value(0) gives null, which the next
    // line reports.
    CMSF_Profile_ElemInfo* pRow = Part(section, QStringLiteral("Cond"))->m_arrElems.value(0);
    ASSERT_NE(pRow, nullptr);
    // Delete takes the item out of the row and does not just empty its text, so the paste has to
    // create it anew.
    ASSERT_EQ(pRow->FindItem(dwVariable1), nullptr);

    // REMARK is the column after the condition and result columns.
    pView->m_grid.Select(1, 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClicks(Focus(), "note");
    QTest::keyClick(Focus(), Qt::Key_Return);
    // REMARK is now in the row while CONDITION1 is not, so the later paste adds the newer item in
    // front of the older one.
    ASSERT_NE(pRow->FindItem(ITEMTYPE_REMARK), nullptr);

    pView->m_grid.Select(1, pView->GetItemColumn(dwVariable1));
    Frame()->UpdateCommandUI();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(pRow->FindItem(dwVariable1), nullptr);
    ASSERT_EQ(pRow->m_arrItems.size(), 2);
    // An item simply appended by the paste would stand second here, after REMARK.
    EXPECT_EQ(pRow->m_arrItems[0]->m_dwItemType, dwVariable1);
    EXPECT_EQ(pRow->m_arrItems[1]->m_dwItemType, quint32(ITEMTYPE_REMARK));

    const QString exportPath = m_files.filePath(QStringLiteral("E.kvdp"));
    // Takes the place of the file dialog: it sets the path and answers IDOK, as a user picking
    // that file would.
    m_app->m_fnRunFilePathDialog = [&exportPath](CDialogSelectFilePath& dialog) {
        dialog.m_strPathName = exportPath;
        return IDOK;
    };
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        // A disabled action ignores trigger(), so the command state is brought up to date first.
        Frame()->UpdateCommandUI();
        Frame()->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
    }
    QFile exported(exportPath);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The expected bytes run on from the opening tag through the variable row into the first
    // condition row, so an empty or misplaced variable row fails too.
    EXPECT_TRUE(exported.readAll().contains(
        "<p:condition label=\"Cond\" conditionNumber=\"1\" resultNumber=\"1\"><p:conditionVariable>"
        "<p:conditionXVariable index=\"1\"><p:item>v1</p:item></p:conditionXVariable></p:conditionVariable>"
        "<p:conditionMember><p:conditionX index=\"1\"><p:item>1</p:item></p:conditionX>"));
    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    for (int row = 0; row < pList->count(); ++row)
        EXPECT_FALSE(pList->item(row)->text().contains(QStringLiteral("left out"))) << pList->item(row)->text().toStdString();
    // The clipboard belongs to the whole application, so the copied cell would otherwise still be
    // there for the next test.
    QGuiApplication::clipboard()->clear();
}

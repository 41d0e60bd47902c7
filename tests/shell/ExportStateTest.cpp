// An export writes a profile file and leaves the project as it was: an
// unchanged project stays unchanged, so Close asks nothing and the project
// file is not written; the steps to undo stay; the project carries the
// file's stamp, which a later save of other edits keeps, and an open view
// of the file information shows each stamp an export or a save sets. Every
// write is chosen from the main window's menu, offscreen, its questions
// answered.
#include "OpenProfileTestSupport.h"

#include "platform/Grid.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/resource/ResourceIds.h"

#include <QFileInfo>

using namespace window_test;

namespace {

const QString kStateFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

struct ST_EXPORT_WAY {
    const char* name;
    int command;
    const char* written;  // the file's name after the proposal
};

const ST_EXPORT_WAY kExportWays[] = {
    {"Export", ID_FILE_EXPORT, ".kvdp"},
    {"ExportWithoutCheck", ID_EXPORT_WITHOUT_CHECK, ".kvdp"},
    // The replacement part ticked in its dialog, whose Export exports it.
    {"ReplacementParts", ID_REPLACE_DEVICE_INFO, "_01.kvdp"},
};

class ExportStateTest : public OpenProfileTableTest<ST_EXPORT_WAY>
{
protected:
    // The fixture opened with a replacement part beside its device
    // information, and unchanged.
    void StartUnchanged()
    {
        Start(kStateFixture);
        CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection("DeviceSection");
        auto* pReplace = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pReplace->m_strLabel = QStringLiteral("Replace1");
        pReplace->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pReplace);
        m_app->MarkUnmodified();
        Frame()->RebuildProfileTree();
        ASSERT_EQ(m_app->IsDocumentModified(), 0);
    }

    // Runs the export of the way; the file dialog takes the proposed name.
    // The path written.
    QString RunExport(const ST_EXPORT_WAY& way)
    {
        QString proposal;
        EXPECT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
        const QString path = m_files.path() + QLatin1Char('/') + proposal + QLatin1String(way.written);
        m_app->m_fnRunFilePathDialog = [path](CDialogSelectFilePath& dialog) {
            dialog.m_strPathName = path;
            return IDOK;
        };
        m_app->m_fnRunReplaceDeviceInfoDialog = [](DialogReplaceDeviceInfo& dialog) {
            dialog.m_pGrid->setCell(CGrid::eCellChecked, 1, 1, -1, -1, CGrid::eChecked);
            dialog.OnBnClickedExport();
            return dialog.result();
        };
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES, IDYES};
        // The menu offers the replacement parts only under a device model
        // that replaces device information, which no shipped one does: its
        // handler runs as the menu item would run it.
        if (way.command == ID_REPLACE_DEVICE_INFO)
            m_app->OnReplaceDeviceInfo();
        else
            Choose(way.command);
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        return path;
    }

    QString FileInfoData(const QString& member) const
    {
        return Part("FileSection", "FileInfo")->FindElem(member)->FindItem(ITEMTYPE_DATA)->GetValueText();
    }

    static QString FileDataOf(const QString& path, const QString& member)
    {
        CMSF_Profile_ProfileData profile(path, 16);
        return profile.FindSection("FileSection")
            ->FindPart("FileInfo")
            ->FindElem(member)
            ->FindItem(ITEMTYPE_DATA)
            ->GetValueText();
    }

    // The grid row of a member of the part.
    int RowOf(const QString& section, const QString& part, const QString& member) const
    {
        CMSF_Profile_ElemArray elems;
        Part(section, part)->GetElems(elems);
        for (qsizetype i = 0; i < elems.size(); ++i) {
            if (elems[i]->m_strLabel == member)
                return int(i) + 1;
        }
        return -1;
    }
};

// Close after the export asks nothing, and the project file stays as it was.
TEST_P(ExportStateTest, AnUnchangedProjectStaysUnchanged)
{
    StartUnchanged();
    const QByteArray before = ReadAll(m_strPath);
    const QString written = RunExport(GetParam());
    // The project carries the stamp the file carries.
    for (const QString& member : {QStringLiteral("CreateDate"), QStringLiteral("CreateTime")})
        EXPECT_EQ(FileInfoData(member), FileDataOf(written, member)) << member.toStdString();
    EXPECT_EQ(m_app->IsDocumentModified(), 0);

    CMessageRecorder closing;
    Choose(ID_FILE_CLOSE);
    EXPECT_TRUE(closing.m_arrMessages.isEmpty()) << closing.m_arrMessages.value(0).text.toStdString();
    EXPECT_FALSE(Utility().m_bProfileOpen);
    EXPECT_EQ(ReadAll(m_strPath), before);
}

// An edit made before the export is still the user's to undo and redo,
// still asks to be saved, and its save keeps the export's creation stamp.
TEST_P(ExportStateTest, AnEditStaysUndoableAndItsSaveKeepsTheExportsStamp)
{
    StartUnchanged();
    const int row = RowOf("DeviceSection", "DeviceInfo", "VersionComment");
    ASSERT_GT(row, 0);
    CWorkView* pView = FocusCell("DeviceSection", "DeviceInfo", row, ITEMTYPE_DATA);
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_DATA);
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClicks(Focus(), QStringLiteral("typed"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_EQ(pView->m_grid.TextMatrix(row, col), QStringLiteral("typed"));

    const QString written = RunExport(GetParam());
    EXPECT_EQ(m_app->IsDocumentModified(), 1);
    ASSERT_TRUE(CommandManager::GetInstance()->CanUndo());
    // Ctrl+Z in the grid takes the typed text back; Redo brings it again.
    pView = FocusCell("DeviceSection", "DeviceInfo", row, ITEMTYPE_DATA);
    ASSERT_NE(pView, nullptr);
    QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pView->m_grid.TextMatrix(row, col), QString());
    Choose(ID_EDIT_REDO);
    pView = Frame()->m_pWorkDocManager->FindDocumentView("DeviceSection", "DeviceInfo");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_grid.TextMatrix(row, col), QStringLiteral("typed"));

    {
        CMessageRecorder saving;
        Choose(ID_FILE_SAVE);
    }
    for (const QString& member : {QStringLiteral("CreateDate"), QStringLiteral("CreateTime")})
        EXPECT_EQ(FileDataOf(m_strPath, member), FileDataOf(written, member)) << member.toStdString();
    CMSF_Profile_ProfileData saved(m_strPath, 16);
    EXPECT_EQ(saved.FindSection("DeviceSection")
                  ->FindPart("DeviceInfo")
                  ->FindElem("VersionComment")
                  ->FindItem(ITEMTYPE_DATA)
                  ->GetValueText(),
              QStringLiteral("typed"));
}

// Every write that stamps the file information: the exports and the saves.
const ST_EXPORT_WAY kStampWays[] = {
    kExportWays[0],
    kExportWays[1],
    kExportWays[2],
    {"Save", ID_FILE_SAVE, ""},
    {"SaveAs", ID_FILE_SAVE_AS, ".kvdproj"},
};

class StampedViewTest : public ExportStateTest
{
protected:
    void RunWrite(const ST_EXPORT_WAY& way)
    {
        if (way.command != ID_FILE_SAVE && way.command != ID_FILE_SAVE_AS) {
            RunExport(way);
            return;
        }
        const QString path = m_files.path() + QStringLiteral("/Q") + QLatin1String(way.written);
        m_app->m_fnRunFilePathDialog = [path](CDialogSelectFilePath& dialog) {
            dialog.m_strPathName = path;
            return IDOK;
        };
        CMessageRecorder messages;
        Choose(way.command);
        EXPECT_TRUE(QFileInfo::exists(way.command == ID_FILE_SAVE ? m_strPath : path));
    }
};

// A view of the file information open behind another shows the dates the
// write stamped, as soon as the write is done.
TEST_P(StampedViewTest, AnOpenFileInfoViewShowsTheStamp)
{
    StartUnchanged();
    const QStringList stamped{QStringLiteral("CreateDate"), QStringLiteral("CreateTime"), QStringLiteral("ModDate"),
                              QStringLiteral("ModTime")};
    // Dates no write of today gives, in the project and its view.
    for (const QString& member : stamped) {
        CMSF_Profile_ItemInfo* pData = Part("FileSection", "FileInfo")->FindElem(member)->FindItem(ITEMTYPE_DATA);
        _ST_MSF_PROFILE_DATAINFO value = pData->m_arrData.first();
        value.strText = member.endsWith(QLatin1String("Date")) ? QStringLiteral("1999/01/01") : QStringLiteral("00:00:00");
        pData->SetValues({value});
    }
    Frame()->ActivateDocumentView(Part("FileSection", "FileInfo"), 0);
    // An edit in another view, which the save needs; its view comes in front.
    const int row = RowOf("DeviceSection", "DeviceInfo", "VersionComment");
    ASSERT_GT(row, 0);
    CWorkView* pDeviceView = FocusCell("DeviceSection", "DeviceInfo", row, ITEMTYPE_DATA);
    ASSERT_NE(pDeviceView, nullptr);
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClicks(Focus(), QStringLiteral("typed"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_EQ(pDeviceView->m_grid.TextMatrix(row, pDeviceView->GetItemColumn(ITEMTYPE_DATA)), QStringLiteral("typed"));

    RunWrite(GetParam());
    EXPECT_NE(FileInfoData(QStringLiteral("ModDate")), QStringLiteral("1999/01/01"));
    CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView("FileSection", "FileInfo");
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_DATA);
    for (const QString& member : stamped)
        EXPECT_EQ(pView->m_grid.TextMatrix(RowOf("FileSection", "FileInfo", member), col), FileInfoData(member))
            << member.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryStampingWrite, StampedViewTest, ::testing::ValuesIn(kStampWays),
                         [](const ::testing::TestParamInfo<ST_EXPORT_WAY>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportStateTest, ::testing::ValuesIn(kExportWays),
                         [](const ::testing::TestParamInfo<ST_EXPORT_WAY>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

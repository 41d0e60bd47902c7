// Reference navigation through the main frame, and the file-path dialog's
// rules, with a small profile built in memory.
#include "WindowTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "shell/AppLook.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/ReferenceNavigation.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

using namespace window_test;

namespace {

QList<unsigned> NavigationIds(const CMessageRecorder& recorder)
{
    QList<unsigned> ids;
    for (const ST_SHOWN_MESSAGE& message : recorder.m_arrMessages)
        ids.append(message.id);
    return ids;
}

CMSF_Profile_ItemInfo* AddItem(CMSF_Profile_ElemInfo* pElem, quint32 type, const QStringList& values,
                               quint32 dataKind = 1)
{
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = type;
    for (const QString& value : values)
        pItem->AddData(dataKind, value);
    pElem->AddItem(pItem);
    return pItem;
}

CMSF_Profile_ElemInfo* AddElem(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    pPart->AddElem(pElem);
    AddItem(pElem, ITEMTYPE_LABEL, {label});
    return pElem;
}

// The program started with the shipped plug-ins and a profile of the test's
// own as the current one: section S, part P with the members X, A, B, E and
// the referring members R11, R16, R20, RNoResult, RPlain.
class NavigationTest : public ::testing::Test
{
protected:
    NavigationTest() : m_folder(true) {}

    void SetUp() override
    {
        m_folder.ConfigureShippedType();
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        ASSERT_EQ(m_app->InitInstance({m_folder.Program()}), 1);
        auto* pProfile = new CMSF_Profile_ProfileData(16);
        for (const auto& [label, type] : {std::pair{"F", SECTIONTYPE_FILE}, std::pair{"D", SECTIONTYPE_DEVICE}}) {
            auto* pSection = new CMSF_Profile_SectionInfo;
            pSection->m_strLabel = label;
            pSection->m_dwSectionType = type;
            pProfile->AddSection(pSection);
        }
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = "S";
        pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
        pProfile->AddSection(pSection);
        m_pPart = new CMSF_Profile_PartInfo;
        m_pPart->m_strLabel = "P";
        m_pPart->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
        m_pPart->m_dwLoaded = 1;
        pSection->AddPart(m_pPart);
        for (const char* label : {"X", "A", "B"})
            AddElem(m_pPart, label);
        AddItem(AddElem(m_pPart, "E"), ITEMTYPE_DATATYPE, {"INT"});

        CMSF_Profile_ElemInfo* pR11 = AddElem(m_pPart, "R11");
        AddItem(pR11, ITEMTYPE_TARGET, {"$(S.P.A)", "$(S.P.B)"});
        m_pValue11 = AddItem(pR11, ITEMTYPE_ASSIGN, {"$(VALUE)"});
        m_pItem16 = AddItem(AddElem(m_pPart, "R16"), ITEMTYPE_ASSIGN, {"$(S.P.E.DATATYPE)"});
        m_pCondition = AddItem(AddElem(m_pPart, "R20"), ITEMTYPE_ASSIGN, {"S.P.RESULT3"}, 4);
        m_pNoResult = AddItem(AddElem(m_pPart, "RNoResult"), ITEMTYPE_ASSIGN, {"S.P"}, 4);
        m_pPlain = AddItem(AddElem(m_pPart, "RPlain"), ITEMTYPE_ASSIGN, {"12"});

        CCommonUtility& utility = m_app->m_clsCommonUtility;
        utility.m_pProfile = pProfile;
        utility.m_bProfileOpen = 1;
        m_app->m_pMainWnd->RebuildProfileTree();
        m_app->m_pMainWnd->resize(1000, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_app->m_pMainWnd));
    }

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        SetCurrentStringTable(nullptr);
        m_app.reset();
    }

    CWorkView* View() const { return m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", "P"); }
    QString CurrentNode() const
    {
        const QTreeWidgetItem* pItem = m_app->m_pMainWnd->GetProfileView()->GetTree().currentItem();
        return pItem ? pItem->text(0) : QString();
    }

    CProgramFolder m_folder;
    std::unique_ptr<CTalliskerApp> m_app;
    CMSF_Profile_PartInfo* m_pPart = nullptr;
    CMSF_Profile_ItemInfo* m_pValue11 = nullptr;
    CMSF_Profile_ItemInfo* m_pItem16 = nullptr;
    CMSF_Profile_ItemInfo* m_pCondition = nullptr;
    CMSF_Profile_ItemInfo* m_pNoResult = nullptr;
    CMSF_Profile_ItemInfo* m_pPlain = nullptr;
};

}  // namespace

TEST_F(NavigationTest, ReferenceJumps)
{
    struct Case {
        const char* name;
        CMSF_Profile_ItemInfo* pItem;
        int result;
        QList<unsigned> messages;
        int row;  // -1: no row chosen by the jump
    };
    const Case cases[] = {
        {"kind 11 goes to the first TARGET's row", m_pValue11, 1, {}, 2},
        {"kind 16 goes to the item's cell", m_pItem16, 1, {}, 4},
        {"a condition reference shows the part", m_pCondition, 1, {}, -1},
        {"no .RESULT leads nowhere", m_pNoResult, 0, {10014}, -1},
        {"a plain number is no reference", m_pPlain, 0, {10013}, -1},
    };
    for (const Case& c : cases) {
        m_app->m_pMainWnd->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        CMessageRecorder messages;
        EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, c.pItem), c.result) << c.name;
        EXPECT_EQ(NavigationIds(messages), c.messages) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(View(), nullptr) << c.name;
            if (!messages.m_arrMessages.isEmpty() && c.messages.first() == 10014) {
                EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"S.P"});
            }
            continue;
        }
        EXPECT_TRUE(CurrentNode().startsWith("P")) << c.name << ": " << CurrentNode().toStdString();
        CWorkView* pView = View();
        ASSERT_NE(pView, nullptr) << c.name;
        if (c.row >= 0) {
            EXPECT_EQ(pView->m_grid.Row(), c.row) << c.name;
        }
        if (c.pItem == m_pItem16) {
            EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(ITEMTYPE_DATATYPE));
        }
    }
}

TEST_F(NavigationTest, ReferenceTexts)
{
    EXPECT_EQ(CMainFrame::GetReferenceText(m_pItem16), "S.P.E.INT");
    EXPECT_EQ(CMainFrame::GetReferenceText(m_pValue11), "S.P.A");
    // What leads nowhere shows its own text.
    EXPECT_EQ(CMainFrame::GetReferenceText(m_pNoResult), "S.P");
    EXPECT_EQ(CMainFrame::GetReferenceText(m_pPlain), "12");

    // Two members whose labels differ only in case: the first one's row.
    m_pPart->m_arrElems[0]->m_strLabel = "a";
    CMessageRecorder messages;
    EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, m_pValue11), 1);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_grid.Row(), 1);
}

TEST_F(NavigationTest, AMessageLineGoesToItsPlaceOrNowhere)
{
    CMainFrame* pFrame = m_app->m_pMainWnd;
    CMainFrame::JumpToMessageLocation(pFrame, "S", "P", 3, ITEMTYPE_DATATYPE);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_grid.Row(), 4);
    EXPECT_EQ(View()->m_grid.Col(), View()->GetItemColumn(ITEMTYPE_DATATYPE));

    // Sections and parts that are not there lead nowhere, without a message.
    pFrame->m_pWorkDocManager->CloseAllDocuments();
    QApplication::processEvents();
    CMessageRecorder messages;
    CMainFrame::JumpToMessageLocation(pFrame, "", "P", 0, 0);
    CMainFrame::JumpToMessageLocation(pFrame, "S", "Q", 0, 0);
    CMainFrame::JumpToMessageLocation(pFrame, "T", "P", 0, 0);
    EXPECT_EQ(View(), nullptr);
    // A section alone selects the section.
    CMainFrame::JumpToMessageLocation(pFrame, "S", "", 0, 0);
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(CurrentNode().startsWith("S")) << CurrentNode().toStdString();
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
}

// A jump selects its cell from code: in every look the cell is marked all the
// same, its edge painted unlike a plain cell's.
TEST_F(NavigationTest, AJumpTargetIsMarkedInEveryLook)
{
    struct CLookScope {
        QString style = QApplication::style()->name();
        QPalette palette = QApplication::palette();
        ~CLookScope()
        {
            QApplication::setStyle(QStyleFactory::create(style));
            QApplication::setPalette(palette);
        }
    } restore;
    for (int look = 210; look <= 218; ++look) {
        SCOPED_TRACE(look);
        ASSERT_TRUE(ApplyApplicationLook(look));
        CMainFrame::JumpToMessageLocation(m_app->m_pMainWnd, "S", "P", 3, ITEMTYPE_DATATYPE);
        ASSERT_NE(View(), nullptr);
        CGrid& grid = View()->m_grid;
        ASSERT_EQ(grid.Row(), 4);
        QApplication::processEvents();
        const QImage image = grid.grab().toImage();
        auto edge = [&](int row) {
            const QRect rc = grid.CellRect(row, grid.Col());
            return std::vector<QRgb>{image.pixel(rc.left(), rc.center().y()), image.pixel(rc.center().x(), rc.top())};
        };
        EXPECT_NE(edge(4), edge(2));
    }
}

// ---- the file-path dialog ----------------------------------------------------------

TEST(DialogSelectFilePathTest, ProposedNamesAndPathLength)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    QList<int> replacements;
    CDialogSelectFilePath dialog("kvdp", "P", "Export", "Profile files (*.kvdp)|*.kvdp||", 1);
    dialog.m_pReplaceDeviceInfo = &replacements;
    EXPECT_EQ(dialog.m_strCompleteProposedName, "P.kvdp");

    struct Case {
        QString name;
        int result;
        QList<unsigned> messages;
    };
    const Case cases[] = {{"P.kvdp", 0, {}}, {"P_2.kvdp", 0, {}}, {"Q.kvdp", 1, {62089}}};
    for (const Case& c : cases) {
        CMessageRecorder messages;
        EXPECT_EQ(dialog.OnFileNameOK("/tmp", c.name), c.result) << c.name.toStdString();
        EXPECT_EQ(NavigationIds(messages), c.messages) << c.name.toStdString();
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"P" + LoadResourceString(62090) + ".kvdp"});
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        }
    }

    // A folder of 248 characters, "/" and "P_234.kvdp" make 259 in all.
    const QString folder248 = "/" + QString(247, 'f');
    const QString name = "P_234.kvdp";
    const struct {
        QString folder;
        int replacements;
        int result;
    } lengths[] = {{folder248, 0, 0}, {folder248, 9, 0}, {folder248, 10, 1}, {folder248 + "f", 0, 1}};
    for (const auto& c : lengths) {
        replacements = QList<int>(c.replacements, 0);
        CMessageRecorder messages;
        EXPECT_EQ(dialog.OnFileNameOK(c.folder, name), c.result) << c.folder.size() << " " << c.replacements;
        EXPECT_EQ(NavigationIds(messages), c.result ? QList<unsigned>{9} : QList<unsigned>{});
    }

    // Any name passes in the free mode.
    CDialogSelectFilePath free("kvdproj", "P", "Save as", "Profile files (*.kvdproj)|*.kvdproj||", 0);
    EXPECT_EQ(free.OnFileNameOK("/tmp", "Q.kvdproj"), 0);
}

TEST(DialogSelectFilePathTest, TheUserTypesANameAndIsHeldToTheProposal)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    QTemporaryDir dir;
    CDialogSelectFilePath dialog("kvdp", "P", "Export", "Profile files (*.kvdp)|*.kvdp||", 1);
    dialog.setDirectory(dir.path());
    auto* pEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->text(), "P");

    CMessageRecorder messages;
    QTimer::singleShot(0, [&] {
        pEdit->setText("Q");
        QTest::keyClick(pEdit, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // Clicking another file puts the proposal back.
        dialog.OnFileNameChange();
        EXPECT_EQ(pEdit->text(), "P.kvdp");
        pEdit->setText("P_2");
        QTest::keyClick(pEdit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(NavigationIds(messages), QList<unsigned>{62089});
    EXPECT_EQ(dialog.GetPathName(), QDir(dir.path()).absoluteFilePath("P_2.kvdp"));
}

// Reference navigation through the main frame, and the file-path dialog's
// rules, with a small profile built in memory.
#include "FileDialogTestSupport.h"
#include "OpenProfileTestSupport.h"
#include "WindowTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/DialogSelectReference.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "shell/AppLook.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/ReferenceNavigation.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace window_test;

namespace {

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
// the referring members RKeptTarget, R16, R20, RNoResult, RPlain, and part M
// with the method R11.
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

        // A method's TARGET leads its "$(VALUE)" to the members; one kept in
        // a part without a TARGET column leads nowhere.
        auto* pMethods = new CMSF_Profile_PartInfo;
        pMethods->m_strLabel = "M";
        pMethods->m_dwPartType = PARTTYPE_METHOD;
        pMethods->m_dwLoaded = 1;
        pSection->AddPart(pMethods);
        CMSF_Profile_ElemInfo* pR11 = AddElem(pMethods, "R11");
        AddItem(pR11, ITEMTYPE_TARGET, {"$(S.P.A)", "$(S.P.B)"});
        m_pValue11 = AddItem(pR11, ITEMTYPE_WRITE_DATA, {"$(VALUE)"});
        CMSF_Profile_ElemInfo* pKept11 = AddElem(m_pPart, "RKeptTarget");
        AddItem(pKept11, ITEMTYPE_TARGET, {"$(S.P.A)"});
        m_pKeptTarget11 = AddItem(pKept11, ITEMTYPE_ASSIGN, {"$(VALUE)"});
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
    CMSF_Profile_ItemInfo* m_pKeptTarget11 = nullptr;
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
        const char* insert = "S.P";  // what a 10014 names
    };
    const Case cases[] = {
        {"kind 11 goes to the first TARGET's row", m_pValue11, 1, {}, 2},
        {"a TARGET no column shows leads nowhere", m_pKeptTarget11, 0, {10014}, -1, "$(VALUE)"},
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
        EXPECT_EQ(Ids(messages), c.messages) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(View(), nullptr) << c.name;
            if (!messages.m_arrMessages.isEmpty() && c.messages.first() == 10014) {
                EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{c.insert}) << c.name;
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

// A reference into an information member finds the member the exported
// file holds: one whose DATA has text, of any case of the label. A member
// without data is no member of that file, and the jump says it leads
// nowhere, as the check does.
TEST_F(NavigationTest, AnInformationMemberWithoutDataLeadsNowhere)
{
    CMSF_Profile_SectionInfo* pSection = m_app->m_clsCommonUtility.m_pProfile->FindSection("S");
    ASSERT_NE(pSection, nullptr);
    auto* pInfo = new CMSF_Profile_PartInfo;
    pInfo->m_strLabel = "I";
    pInfo->m_dwPartType = PARTTYPE_BLOCK_INFO;
    pInfo->m_dwLoaded = 1;
    pSection->AddPart(pInfo);
    CMSF_Profile_ElemInfo* pEmpty = AddElem(pInfo, "Note");
    AddItem(pEmpty, ITEMTYPE_NAME, {"Note"});
    AddItem(pEmpty, ITEMTYPE_DATA, {""});
    CMSF_Profile_ElemInfo* pFull = AddElem(pInfo, "note");
    AddItem(pFull, ITEMTYPE_NAME, {"Other note"});
    CMSF_Profile_ItemInfo* pData = AddItem(pFull, ITEMTYPE_DATA, {"1"});
    CMSF_Profile_ItemInfo* pRef = AddItem(AddElem(m_pPart, "RInfo"), ITEMTYPE_ASSIGN, {"$(S.I.NOTE.NAME)"});
    m_app->m_pMainWnd->RebuildProfileTree();

    CMessageRecorder messages;
    EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, pRef), 1);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    CWorkView* pView = m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", "I");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_grid.Row(), 2);

    pData->m_arrData = {{1, ""}};
    m_app->m_pMainWnd->m_pWorkDocManager->CloseAllDocuments();
    QApplication::processEvents();
    CMessageRecorder nowhere;
    EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, pRef), 0);
    EXPECT_EQ(Ids(nowhere), QList<unsigned>{10014});
    EXPECT_EQ(m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", "I"), nullptr);
}

// A value of an element, "$(S.P.E.VALUE)" with one to three labels, an
// enumeration's name "$(S.P.E)" and a range's bound lead, like the other
// references, to the member the exported file holds: of two information
// members whose labels differ only in case, the one whose DATA has text;
// where none has, nowhere.
TEST_F(NavigationTest, AValueAndARangeBoundLeadToTheMemberTheFileHolds)
{
    CMSF_Profile_SectionInfo* pSection = m_app->m_clsCommonUtility.m_pProfile->FindSection("S");
    ASSERT_NE(pSection, nullptr);
    const auto addPart = [pSection](const char* label, quint32 type) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = type;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        return pPart;
    };
    // Rows: 1 "Note" (no text), 2 "note", 3 "Bare" (no text), 4 "BARE" (no DATA), 5 "Own".
    CMSF_Profile_PartInfo* pInfo = addPart("I", PARTTYPE_BLOCK_INFO);
    AddItem(AddElem(pInfo, "Note"), ITEMTYPE_DATA, {""});
    AddItem(AddElem(pInfo, "note"), ITEMTYPE_DATA, {"1"});
    AddItem(AddElem(pInfo, "Bare"), ITEMTYPE_DATA, {""});
    AddElem(pInfo, "BARE");
    CMSF_Profile_ItemInfo* pOwn = AddItem(AddElem(pInfo, "Own"), ITEMTYPE_ASSIGN, {"$(NOTE.VALUE)"});
    CMSF_Profile_ItemInfo* pEnumName = AddItem(AddElem(addPart("En", PARTTYPE_ENUM), "e1"), ITEMTYPE_NAME, {"$(S.I.NOTE)"});
    const auto refer = [this](const char* label, quint32 type, const char* value) {
        return AddItem(AddElem(m_pPart, label), type, {value});
    };
    m_app->m_pMainWnd->RebuildProfileTree();

    const struct {
        const char* name;
        CMSF_Profile_ItemInfo* pItem;
        int row;  // 0: leads nowhere
    } cases[] = {
        {"a value by the member's label", pOwn, 2},
        {"a value by part and member", refer("RPart", ITEMTYPE_ASSIGN, "$(I.NOTE.VALUE)"), 2},
        {"a value by section, part and member", refer("RWhole", ITEMTYPE_DEFAULT, "$(S.I.Note.VALUE)"), 2},
        {"an enumeration's name", pEnumName, 2},
        {"a range's upper bound", refer("RUpper", ITEMTYPE_RANGE, "[0,$(S.I.NOTE.VALUE)]"), 2},
        {"a range of two references", refer("RBoth", ITEMTYPE_RANGE, "($(I.Note.VALUE),$(I.note.VALUE))"), 2},
        {"a value of members without text", refer("RBare", ITEMTYPE_ASSIGN, "$(S.I.bare.VALUE)"), 0},
        {"a bound of members without text", refer("RBareBound", ITEMTYPE_RANGE, "[0,$(I.Bare.VALUE)]"), 0},
    };
    for (const auto& c : cases) {
        m_app->m_pMainWnd->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        CMessageRecorder messages;
        EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, c.pItem), c.row == 0 ? 0 : 1) << c.name;
        CWorkView* pView = m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", "I");
        if (c.row == 0) {
            EXPECT_EQ(Ids(messages), QList<unsigned>{10014}) << c.name;
            EXPECT_EQ(pView, nullptr) << c.name;
            continue;
        }
        EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << c.name;
        ASSERT_NE(pView, nullptr) << c.name;
        EXPECT_EQ(pView->m_grid.Row(), c.row) << c.name;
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

// Bounds of a range, and values, that name another element's value
// ("$(B.VALUE)", with the part and the section in front when they are
// others): F12 goes to that element, straight away for one such bound, by
// the chooser for two.
class ValueReferenceNavigationTest : public NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* pOther = new CMSF_Profile_PartInfo;
        pOther->m_strLabel = "Q";
        pOther->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
        pOther->m_dwLoaded = 1;
        m_pPart->m_pParentSection->AddPart(pOther);
        for (const char* label : {"Speed0", "Speed1"})
            AddElem(pOther, label);
        CMSF_Profile_ElemInfo* pSource = AddElem(m_pPart, "Limits");
        m_nSourceRow = static_cast<int>(m_pPart->m_arrElems.size());
        m_pRange = AddItem(pSource, ITEMTYPE_RANGE, {"[0,1]"});
        m_pDefault = AddItem(pSource, ITEMTYPE_DEFAULT, {"0"});
        m_app->m_pMainWnd->RebuildProfileTree();
    }

    // F12 on the item's cell of the source row, its value set to text first;
    // onChooser, when given, runs while the chooser is up.
    void GoTo(CMSF_Profile_ItemInfo* pItem, const QString& text, std::function<void()> onChooser = {})
    {
        pItem->m_arrData = {{1, text}};
        pItem->m_dwValueKind = 0;
        CMainFrame* pFrame = m_app->m_pMainWnd;
        pFrame->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        pFrame->ActivateDocumentView(m_pPart, 0);
        CWorkView* pSource = View();
        ASSERT_NE(pSource, nullptr);
        const int col = pSource->GetItemColumn(pItem->m_dwItemType);
        ASSERT_GT(col, 0);
        pSource->m_grid.Select(m_nSourceRow, col, m_nSourceRow, col);
        if (onChooser)
            QTimer::singleShot(0, onChooser);
        pFrame->OnCommand(ID_GO_TO_REFERENCE);
    }

    // The row selected whole in the part's view; -1 without that view or a
    // whole row.
    int SelectedRow(const char* part) const
    {
        CWorkView* pView = m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", part);
        if (!pView)
            return -1;
        int row1, col1, row2, col2;
        pView->m_grid.GetSelection(row1, col1, row2, col2);
        const bool bWholeRow = row1 == row2 && col1 == 0 && col2 == pView->m_grid.Cols() - 1;
        return bWholeRow ? row1 : -1;
    }

    CMSF_Profile_ItemInfo* m_pRange = nullptr;
    CMSF_Profile_ItemInfo* m_pDefault = nullptr;
    int m_nSourceRow = 0;
};

// A jump to a whole row, by F12 or from a line of the output pane, brings
// the row's LABEL column back into a view the user had scrolled sideways.
TEST_F(ValueReferenceNavigationTest, AJumpToAWholeRowShowsItsLabel)
{
    CMainFrame* pFrame = m_app->m_pMainWnd;
    pFrame->resize(520, 700);
    pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pFrame));
    m_pRange->m_arrData = {{1, "$(B.VALUE)"}};
    m_pRange->m_dwValueKind = 0;
    pFrame->ActivateDocumentView(m_pPart, 0);
    CWorkView* pView = View();
    ASSERT_NE(pView, nullptr);
    pView->parentWidget()->showMaximized();
    CGrid& grid = pView->m_grid;
    const int labelCol = pView->GetItemColumn(ITEMTYPE_LABEL);
    auto scrollRight = [&] {
        // As the user drags the scroll bar to its end.
        for (QScrollBar* pBar : grid.findChildren<QScrollBar*>()) {
            if (pBar->orientation() == Qt::Horizontal)
                pBar->setValue(pBar->maximum());
        }
        QApplication::processEvents();
        ASSERT_TRUE(grid.CellRect(1, labelCol).isEmpty()) << "the view is not scrolled sideways";
    };

    scrollRight();
    grid.Select(m_nSourceRow, pView->GetItemColumn(ITEMTYPE_RANGE));
    grid.setFocus();
    pFrame->UpdateCommandUI();  // as the idle update does: F12 is enabled on this cell
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(SelectedRow("P"), 3);
    EXPECT_FALSE(grid.CellRect(3, labelCol).isEmpty());

    scrollRight();
    _ST_KVD_CHECK_MESSAGE message;
    message.strSection = "S";
    message.strPart = "P";
    message.nRow = 1;
    m_app->m_arrCheckMessage = {message};
    COutputList* pLines = pFrame->m_wndOutput->m_wndOutputList;
    pLines->clear();
    pLines->addItems({"1 error", "A has no value"});
    pLines->setFocus();
    pLines->setCurrentRow(1);
    QTest::keyClick(pLines, Qt::Key_Return);
    EXPECT_EQ(SelectedRow("P"), 2);
    EXPECT_FALSE(grid.CellRect(2, labelCol).isEmpty());
}

TEST_F(ValueReferenceNavigationTest, OneReferenceGoesStraightToItsElement)
{
    struct Case {
        const char* text;
        const char* part;
        int row;
    };
    const Case cases[] = {
        {"[0,$(B.VALUE)]", "P", 3},
        {"[$(Q.Speed1.VALUE),9)", "Q", 2},
        {"($(S.P.X.VALUE),]", "P", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMessageRecorder messages;
        GoTo(m_pRange, c.text);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(SelectedRow(c.part), c.row);
        EXPECT_TRUE(CurrentNode().startsWith(c.part)) << CurrentNode().toStdString();
    }

    // A value of the same form, not in a range, leads there as well.
    m_pDefault->m_arrData = {{1, "$(Q.Speed1.VALUE)"}};
    m_pDefault->m_dwValueKind = 0;
    CMessageRecorder messages;
    EXPECT_EQ(CMainFrame::JumpToReferencedElement(m_app->m_pMainWnd, m_pDefault), 1);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(SelectedRow("Q"), 2);
}

TEST_F(ValueReferenceNavigationTest, TwoReferenceBoundsLetTheUserChooseEither)
{
    const char* const text = "[$(A.VALUE),$(Q.Speed1.VALUE)]";
    const struct {
        int line;
        const char* part;
        int row;
    } choices[] = {{0, "P", 2}, {1, "Q", 2}, {0, "P", 2}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.line);
        QStringList lines;
        bool bClosed = false;
        CMessageRecorder messages;
        GoTo(m_pRange, text, [&] {
            auto* pDialog = qobject_cast<CDialogSelectReference*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            for (int i = 0; i < pDialog->m_pList->count(); ++i)
                lines << pDialog->m_pList->item(i)->text();
            pDialog->m_pList->setCurrentRow(choice.line);
            QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
            bClosed = !pDialog->isVisible();
            if (!bClosed)
                pDialog->reject();
        });
        EXPECT_EQ(lines, QStringList({"$(A.VALUE)", "$(Q.Speed1.VALUE)"}));
        EXPECT_TRUE(bClosed);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(SelectedRow(choice.part), choice.row);
    }
}

// A bound that names no element still says so, with its text; in the
// chooser the other bound can be taken after it.
TEST_F(ValueReferenceNavigationTest, ABoundThatLeadsNowhereSaysSo)
{
    for (const char* text : {"[0,$(Nowhere.VALUE)]", "[0,$(Q.Nope.VALUE)]", "[0,$(T.Q.Speed1.VALUE)]"}) {
        SCOPED_TRACE(text);
        CMessageRecorder messages;
        GoTo(m_pRange, text);
        EXPECT_EQ(Ids(messages), QList<unsigned>{10014});
        if (!messages.m_arrMessages.isEmpty()) {
            EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{text});
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
        }
        EXPECT_EQ(SelectedRow("Q"), -1);
    }

    bool bOpenAfterFailure = false;
    bool bClosed = false;
    CMessageRecorder messages;
    GoTo(m_pRange, "[$(Nowhere.VALUE),$(Q.Speed1.VALUE)]", [&] {
        auto* pDialog = qobject_cast<CDialogSelectReference*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        pDialog->m_pList->setCurrentRow(0);
        QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
        bOpenAfterFailure = pDialog->isVisible();
        pDialog->m_pList->setCurrentRow(1);
        QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
        bClosed = !pDialog->isVisible();
        if (!bClosed)
            pDialog->reject();
    });
    EXPECT_TRUE(bOpenAfterFailure);
    EXPECT_TRUE(bClosed);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10014});
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"$(Nowhere.VALUE)"});
    EXPECT_EQ(SelectedRow("Q"), 2);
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

// A middle row of a decision table without condition columns omits all
// conditions: the check's line for it selects that row, though no
// CONDITION1 cell is there to select.
TEST_F(NavigationTest, AConditionLineWithoutConditionColumnsSelectsItsRow)
{
    auto* pCond = new CMSF_Profile_PartInfo;
    pCond->m_strLabel = "C";
    pCond->m_dwPartType = PARTTYPE_CONDITION;
    pCond->m_dwLoaded = 1;
    pCond->m_dwConditionNumber = 0;
    pCond->m_dwResultNumber = 1;
    m_pPart->m_pParentSection->AddPart(pCond);
    AddElem(pCond, "Vars");
    AddItem(AddElem(pCond, "Row1"), ITEMTYPE_RESULT_BASE + 1, {"1"});
    AddItem(AddElem(pCond, "Row2"), ITEMTYPE_RESULT_BASE + 1, {"2"});
    m_app->m_pMainWnd->RebuildProfileTree();
    m_app->m_optCheckEndDelayMs = 0;
    {
        CMessageRecorder messages;
        m_app->OnProfileCheck();
    }
    const CCheckMessageArray& found = m_app->m_arrCheckMessage;
    const auto it = std::find_if(found.begin(), found.end(), [](const _ST_KVD_CHECK_MESSAGE& message) {
        return message.nMessageId == 40108 && message.strPart == "C";
    });
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->nRow, 1);

    COutputList* pList = m_app->m_pMainWnd->m_wndOutput->m_wndOutputList;
    pList->setCurrentRow(int(it - found.begin()) + 1);
    QTest::keyClick(pList, Qt::Key_Return);
    CWorkView* pView = m_app->m_pMainWnd->m_pWorkDocManager->FindDocumentView("S", "C");
    ASSERT_NE(pView, nullptr);
    int row1 = -1;
    int col1 = -1;
    int row2 = -1;
    int col2 = -1;
    pView->m_grid.GetSelection(row1, col1, row2, col2);
    EXPECT_EQ(QList<int>({row1, col1, row2, col2}), QList<int>({2, 0, 2, pView->m_grid.Cols() - 1}));
}

// A section or part of a type the program does not know is not in the tree
// and is left out by every save: no jump leads into it, whether by a
// reference or from a message line naming it.
TEST_F(NavigationTest, NothingTheTreeDoesNotShowIsJumpedTo)
{
    CMainFrame* pFrame = m_app->m_pMainWnd;
    CMSF_Profile_ProfileData* pProfile = m_app->m_clsCommonUtility.m_pProfile;
    auto* pUnknown = new CMSF_Profile_SectionInfo;
    pUnknown->m_strLabel = "U";  // a section of no known type
    pProfile->AddSection(pUnknown);
    for (const auto& [pSection, type] :
         {std::pair{pUnknown, quint32(PARTTYPE_BLOCK_PARAMETER)},
          std::pair{m_pPart->m_pParentSection.Get(), quint32(PARTTYPE_UNKNOW_PART)}}) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = pSection == pUnknown ? "P" : "W";
        pPart->m_dwPartType = type;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        AddItem(AddElem(pPart, "A"), ITEMTYPE_DATATYPE, {"INT"});
    }
    CMSF_Profile_ElemInfo* pFrom = AddElem(m_pPart, "RGone");
    pFrame->RebuildProfileTree();

    const struct {
        quint32 type;
        const char* text;
        quint32 dataKind;
    } cases[] = {
        {ITEMTYPE_REF, "U.P.A", 1},
        {ITEMTYPE_REF, "W.A", 1},
        {ITEMTYPE_ASSIGN, "$(U.P.A.DATATYPE)", 1},
        {ITEMTYPE_ASSIGN, "$(W.A.DATATYPE)", 1},
        {ITEMTYPE_DEFAULT, "$(U.P.A.VALUE)", 1},
        {ITEMTYPE_DEFAULT, "$(W.A.VALUE)", 1},
        {ITEMTYPE_ASSIGN, "U.P.RESULT1", 4},
        {ITEMTYPE_ASSIGN, "W.RESULT1", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pFrame->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        CMSF_Profile_ItemInfo* pItem = AddItem(pFrom, c.type, {c.text}, c.dataKind);
        CMessageRecorder messages;
        EXPECT_EQ(CMainFrame::JumpToReferencedElement(pFrame, pItem), 0);
        EXPECT_EQ(Ids(messages), QList<unsigned>{10014});
        EXPECT_EQ(CMainFrame::GetReferenceText(pItem), c.text);
        EXPECT_EQ(pFrame->m_pWorkDocManager->FindDocumentView("U", "P"), nullptr);
        EXPECT_EQ(pFrame->m_pWorkDocManager->FindDocumentView("S", "W"), nullptr);
        pFrom->m_arrItems.removeOne(pItem);
        delete pItem;
    }

    CMessageRecorder messages;
    CMainFrame::JumpToMessageLocation(pFrame, "U", "P", 0, 0);
    CMainFrame::JumpToMessageLocation(pFrame, "S", "W", 0, 0);
    EXPECT_EQ(pFrame->m_pWorkDocManager->FindDocumentView("U", "P"), nullptr);
    EXPECT_EQ(pFrame->m_pWorkDocManager->FindDocumentView("S", "W"), nullptr);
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

// A check line on a device-information replacement part, a part no
// profile file holds under its own type, leads to that part: the tree
// selects it and its view selects the member's cell.
class ReplacementPartNavigationTest : public OpenProfileTest
{
};

TEST_F(ReplacementPartNavigationTest, ACheckLineOnAReplacementPartSelectsItsPartAndRow)
{
    Start(QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj"));
    CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection("DeviceSection");
    ASSERT_NE(pDevice, nullptr);
    auto* pReplace = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
    pReplace->m_strLabel = QStringLiteral("Replace1");
    pReplace->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
    pDevice->AddPart(pReplace);
    // A value the check refuses, in the replacement part alone.
    CMSF_Profile_ElemInfo* pFlag = pReplace->FindElem("VersionDisplayFlg");
    ASSERT_NE(pFlag, nullptr);
    const int row = int(pReplace->m_arrElems.indexOf(pFlag));
    pFlag->FindItem(ITEMTYPE_DATA)->SetValues({{ProfileInnerConst::DATAKIND_ITEM, QStringLiteral("7")}});
    Frame()->RebuildProfileTree();
    {
        CMessageRecorder messages;
        Choose(ID_PROFILE_CHECK);
    }
    const CCheckMessageArray& found = m_app->m_arrCheckMessage;
    const auto it = std::find_if(found.begin(), found.end(), [](const _ST_KVD_CHECK_MESSAGE& message) {
        return message.strPart == QLatin1String("Replace1");
    });
    ASSERT_NE(it, found.end());
    ASSERT_EQ(it->nRow, row);
    ASSERT_EQ(it->nItemType, qint32(ITEMTYPE_DATA));

    COutputList* pList = Frame()->m_wndOutput->m_wndOutputList;
    pList->setCurrentRow(int(it - found.begin()) + 1);
    QTest::keyClick(pList, Qt::Key_Return);
    const QTreeWidgetItem* pNode = Tree().currentItem();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode, Tree().FindNodeItem(pReplace));
    CWorkView* pView = Frame()->m_pWorkDocManager->GetActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetPartInfo(), pReplace);
    EXPECT_EQ(pView->m_grid.Row(), row + 1);
    EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(ITEMTYPE_DATA));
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
        EXPECT_EQ(Ids(messages), c.messages) << c.name.toStdString();
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(messages.m_arrMessages[0].inserts,
                      (QStringList{"P" + LoadResourceString(62090) + ".kvdp",
                                   "The name typed departs from it at character 1: it holds \"Q\" where the form "
                                   "holds \"P\"."}));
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
        EXPECT_EQ(Ids(messages), c.result ? QList<unsigned>{9} : QList<unsigned>{});
    }

    // Any name passes in the free mode.
    CDialogSelectFilePath free("kvdproj", "P", "Save as", "Profile files (*.kvdproj)|*.kvdproj||", 0);
    EXPECT_EQ(free.OnFileNameOK("/tmp", "Q.kvdproj"), 0);
}

// A name that differs from the proposal only where the proposal holds a
// character the user cannot see or type is refused with that character
// shown by its code and named; the proposal itself, as the name field
// gives it, passes.
TEST(DialogSelectFilePathTest, TheRefusalShowsWhatAUserCannotSeeOrType)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    const QString hint = LoadResourceString(62090);
    const struct {
        const char* what;
        QString proposal;
        QString typed;
        QStringList said;  // the form, then the names; empty when it passes
        unsigned id;
    } cases[] = {
        {"a no-break space", QString::fromUtf16(u"0x1234_\u00C4cme\u00A0\u00B5-Werk\u00B0C_DM1_1_en"),
         QString::fromUtf16(u"0x1234_\u00C4cme \u00B5-Werk\u00B0C_DM1_1_en.kvdp"),
         {QString::fromUtf16(u"0x1234_\u00C4cme<U+00A0>\u00B5-Werk\u00B0C_DM1_1_en") + hint + ".kvdp",
          "U+00A0 NO-BREAK SPACE"},
         62160},
        {"the proposal as given", QString::fromUtf16(u"0x1234_\u00C4cme\u00A0\u00B5-Werk\u00B0C_DM1_1_en"),
         QString::fromUtf16(u"0x1234_\u00C4cme\u00A0\u00B5-Werk\u00B0C_DM1_1_en_2.kvdp"), {}, 0},
        {"a zero-width space, a soft hyphen and a thin space, one named once",
         QString::fromUtf16(u"V\u200Bx\u00AD\u2009y\u200Bz"), "Vxyz.kvdp",
         {"V<U+200B>x<U+00AD><U+2009>y<U+200B>z" + hint + ".kvdp",
          "U+200B ZERO WIDTH SPACE, U+00AD SOFT HYPHEN, U+2009 THIN SPACE"},
         62160},
        {"a control character of no name", QString::fromUtf16(u"V\u0007W"), "VW.kvdp",
         {"V<U+0007>W" + hint + ".kvdp", "U+0007 control character"}, 62160},
        {"letters and signs a user sees", QString::fromUtf16(u"\u00C4cme \u00B5-Werk\u00B0C"), "Acme.kvdp",
         {QString::fromUtf16(u"\u00C4cme \u00B5-Werk\u00B0C") + hint + ".kvdp"}, 62089},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogSelectFilePath dialog("kvdp", c.proposal, "Export", "Profile files (*.kvdp)|*.kvdp||", 1);
        CMessageRecorder messages;
        EXPECT_EQ(dialog.OnFileNameOK("/tmp", c.typed), c.said.isEmpty() ? 0 : 1);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
            continue;
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        const ST_SHOWN_MESSAGE& message = messages.m_arrMessages[0];
        EXPECT_EQ(message.id, c.id);
        // The form and the names; the last insert says where the name departs.
        EXPECT_EQ(message.inserts.mid(0, message.inserts.size() - 1), c.said);
        EXPECT_EQ(message.style, unsigned(MB_ICONINFORMATION));
        // What the box shows: no character the user could not see.
        EXPECT_FALSE(message.text.contains(QChar(0x00A0)) || message.text.contains(QChar(0x200B)));
        if (c.id == 62160) {
            EXPECT_TRUE(message.text.contains(c.said[1])) << message.text.toStdString();
        }
    }
}

// The refusal says where the typed name first departs from the form, as a
// user counts characters (a letter with its marks is one), with the
// character of each there written so that the two can be told apart: by
// code and name where one looks blank or the two look alike, in quotes
// where they plainly differ.
TEST(DialogSelectFilePathTest, TheRefusalSaysWhereTheTypedNameDepartsFromTheForm)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    const struct {
        const char* what;
        const char16_t* proposal;
        const char16_t* typed;
        int at;
        const char16_t* nameHolds;
        const char16_t* formHolds;
    } cases[] = {
        {"a no-break space typed for a space", u"Acme Werk", u"Acme\u00A0Werk.kvdp", 5, u"U+00A0 NO-BREAK SPACE",
         u"U+0020 SPACE"},
        {"a space typed for a no-break space", u"Acme\u00A0Werk", u"Acme Werk.kvdp", 5, u"U+0020 SPACE",
         u"U+00A0 NO-BREAK SPACE"},
        {"a Hangul filler, which shows as a space", u"Acme Werk", u"Acme\u3164Werk.kvdp", 5,
         u"U+3164 HANGUL FILLER", u"U+0020 SPACE"},
        {"the blank Braille pattern", u"A\u2800B", u"A B.kvdp", 2, u"U+0020 SPACE", u"U+2800 BRAILLE PATTERN BLANK"},
        {"a filler some fonts draw as a box", u"AB", u"A\u1160B.kvdp", 2, u"U+1160 HANGUL JUNGSEONG FILLER",
         u"\"B\" (U+0042 LATIN CAPITAL LETTER B)"},
        {"a variation selector after a sign", u"20\u00B0C", u"20\u00B0\uFE0FC.kvdp", 3,
         u"\"\u00B0\uFE0F\" (U+00B0 DEGREE SIGN, U+FE0F VARIATION SELECTOR-16)", u"\"\u00B0\" (U+00B0 DEGREE SIGN)"},
        {"a letter and its accent against the accented letter", u"Caf\u00E9", u"Cafe\u0301.kvdp", 4,
         u"\"e\u0301\" (U+0065 LATIN SMALL LETTER E, U+0301 COMBINING ACUTE ACCENT)",
         u"\"\u00E9\" (U+00E9 LATIN SMALL LETTER E WITH ACUTE)"},
        {"letters that look alike", u"Dev1", u"Devl.kvdp", 4, u"\"l\" (U+006C LATIN SMALL LETTER L)",
         u"\"1\" (U+0031 DIGIT ONE)"},
        {"a Cyrillic letter for a Latin one", u"Acme", u"\u0410cme.kvdp", 1,
         u"\"\u0410\" (U+0410 CYRILLIC CAPITAL LETTER A)", u"\"A\" (U+0041 LATIN CAPITAL LETTER A)"},
        {"letters that plainly differ", u"Acme_DM1", u"Acme_DM2.kvdp", 8, u"\"2\"", u"\"1\""},
        {"the base cut short", u"P_DM1", u"P.kvdp", 2, u"\".\"", u"\"_\""},
        {"the name ending in the base", u"P_DM1", u"P_D", 4, u"the end of the name", u"\"M\""},
        {"more than the base without an underscore", u"P", u"P2.kvdp", 2, u"\"2\"",
         u"an underscore or the extension \".kvdp\""},
        {"an underscore and nothing of its own", u"P", u"P_.kvdp", 3, u"\".\"",
         u"at least one character of its own after the underscore"},
        {"another extension", u"P", u"P_2.kvd", 8, u"the end of the name", u"\"p\""},
        {"an extension with more", u"P", u"P.kvdpx", 7, u"\"x\"", u"the end of the name"},
        {"no extension after the suffix", u"P", u"P_2", 4, u"the end of the name", u"the extension \".kvdp\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDialogSelectFilePath dialog("kvdp", QString::fromUtf16(c.proposal), "Export",
                                     "Profile files (*.kvdp)|*.kvdp||", 1);
        CMessageRecorder messages;
        EXPECT_EQ(dialog.OnFileNameOK("/tmp", QString::fromUtf16(c.typed)), 1);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        const ST_SHOWN_MESSAGE& message = messages.m_arrMessages[0];
        EXPECT_EQ(message.inserts.last(), QStringLiteral("The name typed departs from it at character %1: it holds "
                                                         "%2 where the form holds %3.")
                                              .arg(c.at)
                                              .arg(QString::fromUtf16(c.nameHolds), QString::fromUtf16(c.formHolds)))
            << message.inserts.last().toStdString();
        // The box says it after the form.
        EXPECT_TRUE(message.text.endsWith(message.inserts.last()) || message.text.contains(message.inserts.last() + u' '))
            << message.text.toStdString();
    }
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
    EXPECT_EQ(Ids(messages), QList<unsigned>{62089});
    EXPECT_EQ(dialog.GetPathName(), QDir(dir.path()).absoluteFilePath("P_2.kvdp"));
}

// The overwrite question is asked about the file that is written, with the
// default extension, however the name field holds the name: a name with a
// dot there lacks the extension, and the dialog leaves the field as typed
// while it has the focus. It is asked once, and No keeps the dialog open.
TEST(DialogSelectFilePathTest, TheOverwriteQuestionNamesTheFileThatIsWritten)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    QTemporaryDir dir;
    const QByteArray kept = "the file as it was";
    for (const char* name : {"dot_1.8.kvdproj", "plain.kvdproj", "P_1.8.kvdp"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }

    const struct {
        const char* proposal;
        int mode;  // 1: export, the proposal must be kept
        int answer;
        int questions;  // of the program's overwrite question, on the written name
        bool bAccepted;
        const char* written;
    } cases[] = {
        {"dot_1.8", 0, IDNO, 1, false, ""},
        {"dot_1.8", 0, IDYES, 1, true, "dot_1.8.kvdproj"},
        {"plain", 0, IDNO, 1, false, ""},
        {"plain", 0, IDYES, 1, true, "plain.kvdproj"},
        {"new_1.8", 0, IDYES, 0, true, "new_1.8.kvdproj"},
        {"P_1.8", 1, IDNO, 1, false, ""},
        {"P_1.8", 1, IDYES, 1, true, "P_1.8.kvdp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proposal) + (c.answer == IDYES ? " Yes" : " No"));
        const QString extension = c.mode == 1 ? "kvdp" : "kvdproj";
        CDialogSelectFilePath dialog(extension, c.proposal, "Save", "Files (*." + extension + ")|*." + extension + "||",
                                     c.mode);
        dialog.SetFolder(dir.path());
        CMessageRecorder messages;
        messages.m_arrAnswers = {c.answer};
        file_dialog_test::ST_ENTER_SEEN seen;
        int result = 0;
        AnswerModal<QFileDialog>([&] { result = dialog.DoModal(); },
                                 [&](QFileDialog& shown) { file_dialog_test::EnterInNameField(shown, seen); });

        ASSERT_TRUE(seen.bRan);
        EXPECT_TRUE(seen.bFocused);
        EXPECT_EQ(result, c.bAccepted ? IDOK : IDCANCEL);
        EXPECT_EQ(seen.bStayedOpen, !c.bAccepted);
        // Never the dialog's own question on top of the program's.
        EXPECT_TRUE(seen.arrOwnQuestions.isEmpty()) << seen.arrOwnQuestions.join('\n').toStdString();
        ASSERT_EQ(Ids(messages), QList<unsigned>(c.questions, IDS_REPLACE_EXISTING));
        if (c.questions) {
            const ST_SHOWN_MESSAGE& question = messages.m_arrMessages[0];
            EXPECT_EQ(question.inserts, QStringList{QString(c.proposal) + '.' + extension});
            EXPECT_EQ(question.style & MB_TYPEMASK, unsigned(MB_YESNO));
        }
        if (c.bAccepted) {
            EXPECT_EQ(dialog.GetPathName(), QDir(dir.path()).absoluteFilePath(c.written));
        }
    }
}

// The Edit commands of the main window, offscreen with real focus: they go
// to the tree pane or to the active work view by the keyboard focus. Also
// the property dialog's effect on an open work view.
#include "WindowTestSupport.h"

#include "../editor/EditorTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/DialogEditProperty.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "shell/EditRouting.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

using namespace editor_test;
using namespace window_test;
using namespace ProfileInnerConst;

namespace {

void AddItem(CMSF_Profile_ElemInfo* pElem, quint32 type, const QString& text)
{
    auto* pItem = new CMSF_Profile_ItemInfo(type);
    pItem->m_pParentElem = pElem;
    pItem->AddData({DATAKIND_ITEM, text});
    pElem->m_arrItems.append(pItem);
}

std::vector<quint32> ItemTypes(const CMSF_Profile_ElemInfo* pElem)
{
    std::vector<quint32> types;
    for (const auto* pItem : pElem->m_arrItems)
        types.push_back(pItem->m_dwItemType);
    return types;
}

const quint32 V = ITEMTYPE_CONDITIONVAR_BASE, C = ITEMTYPE_CONDITION_BASE, R = ITEMTYPE_RESULT_BASE;

// Section S with an information part, a STRUCT part and a CONDITION part of
// 5 conditions and 3 results (which lays out without a format plug-in), in
// a shown main window.
class EditRoutingTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        CommandManager::GetInstance()->Clear();
        m_pProfile = new CMSF_Profile_ProfileData;
        m_pSection = AddSection(*m_pProfile, "S", SECTIONTYPE_BLOCK);
        m_pSection->m_bExpanded = 1;
        m_pInfo = AddPart(m_pSection, "Info", PARTTYPE_BLOCK_INFO);
        m_pStruct = AddPart(m_pSection, "St", PARTTYPE_STRUCT);
        m_pCond = AddPart(m_pSection, "Cond", PARTTYPE_CONDITION);
        m_pCond->m_dwConditionNumber = 5;
        m_pCond->m_dwResultNumber = 3;
        CMSF_Profile_ElemInfo* pVars = AddElem(m_pCond, "vars");
        CMSF_Profile_ElemInfo* pRow = AddElem(m_pCond, "row");
        for (quint32 n = 1; n <= 5; ++n) {
            AddItem(pVars, V + n, "v" + QString::number(n));
            AddItem(pRow, C + n, "c" + QString::number(n));
        }
        for (quint32 n = 1; n <= 3; ++n)
            AddItem(pRow, R + n, "r" + QString::number(n));
        CCommonUtility& utility = m_app->m_clsCommonUtility;
        utility.m_pProfile = m_pProfile;
        utility.m_bProfileOpen = 1;
        m_pFrame->resize(900, 600);
        m_pFrame->show();
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame));
        m_pFrame->RebuildProfileTree();
    }
    void TearDown() override
    {
        CommandManager::GetInstance()->Clear();
        m_pFrame->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        m_app->m_clsCommonUtility.m_pProfile = nullptr;
        delete m_pProfile;
        m_app->m_clsCommonUtility.UnloadPlugins();
        FrameTest::TearDown();
    }

    CProfileView* Pane() const { return m_pFrame->GetProfileView(); }
    CProfileTree& Tree() const { return Pane()->GetTree(); }
    CCommonUtility& Utility() const { return m_app->m_clsCommonUtility; }

    void FocusTreeOn(const void* pNode)
    {
        Tree().setCurrentItem(Tree().FindNodeItem(pNode));
        Tree().setFocus();
        ASSERT_TRUE(IsTreeFocused(*m_pFrame));
    }
    CWorkView* OpenCondView()
    {
        m_pFrame->ActivateDocumentView(m_pCond, 0);
        return m_pFrame->m_pWorkDocManager->GetActiveView();
    }
    void FocusGridOn(CWorkView* pView, int row, int col)
    {
        pView->m_grid.setFocus();
        pView->m_grid.Select(row, col);
        ASSERT_FALSE(IsTreeFocused(*m_pFrame));
    }
    bool Enabled(int id) const { return m_pFrame->IsCommandEnabled(id); }

    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pInfo = nullptr;
    CMSF_Profile_PartInfo* m_pStruct = nullptr;
    CMSF_Profile_PartInfo* m_pCond = nullptr;
};

}  // namespace

TEST_F(EditRoutingTest, WithoutAWorkViewTheCellCommandsAreOffOutsideTheTree)
{
    QGuiApplication::clipboard()->setText("x\r\n");
    m_pFrame->m_wndOutput->m_wndOutputList->setFocus();
    ASSERT_FALSE(IsTreeFocused(*m_pFrame));
    ASSERT_EQ(HasActiveWorkView(*m_pFrame), 0);
    for (int id : {ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CUT, ID_EDIT_DELETE, ID_GO_TO_REFERENCE, ID_COPY_REFERENCE,
                   ID_PASTE_REFERENCE}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // The tree's own rules hold while it has the focus.
    FocusTreeOn(m_pStruct);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE));
    EXPECT_TRUE(Enabled(ID_COPY_REFERENCE));
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    m_pFrame->OnCommand(ID_COPY_REFERENCE);
    EXPECT_EQ(Utility().m_arrReferenceClipboard, QStringList{"STRUCT S.St"});
}

TEST_F(EditRoutingTest, CopyOnATreeNodeThatCannotBeCopiedIsEnabledAndDoesNothing)
{
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    QGuiApplication::clipboard()->setText("keep");
    const int nKind = Utility().m_nEditClipboardKind;
    FocusTreeOn(m_pInfo);
    EXPECT_EQ(Pane()->CanCopyNode(), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    m_pFrame->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(Pane()->m_pCopyNode, nullptr);
    EXPECT_EQ(Utility().m_nEditClipboardKind, nKind);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep");

    // A node that can be copied goes to the node clipboard.
    FocusTreeOn(m_pCond);
    m_pFrame->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(Pane()->m_pCopyNode, m_pCond);
    EXPECT_EQ(Utility().m_nEditClipboardKind, 1);
}

TEST_F(EditRoutingTest, CutActsOnTheActiveViewsGridWhereverTheFocusIs)
{
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(C + 2);
    ASSERT_GT(col, 0);
    ASSERT_EQ(pView->m_grid.TextMatrix(2, col), "c2");
    FocusGridOn(pView, 2, col);
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));

    // The menu greys Cut while the tree has the focus, since a node has no
    // Cut; the command itself looks at the active view's selection, not at
    // the focus.
    FocusTreeOn(m_pInfo);
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    RunEditCommand(*m_pFrame, ID_EDIT_CUT);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "c2\r\n");
    EXPECT_EQ(Utility().m_nEditClipboardKind, 2);

    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    m_pFrame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "c2");
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
}

// While a cell editor is open, Ctrl+Z and Ctrl+Y belong to the text typed
// in it and the history stands still; once Esc closed it, they undo and redo
// the history again.
TEST_F(EditRoutingTest, UndoAndRedoActOnAnOpenCellEditorAndAfterEscOnTheHistory)
{
    // The cell editor takes its lists from the format plug-in.
    Utility().m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    ASSERT_EQ(Utility().LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
    CMessageRecorder messages;
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(C + 2);
    FocusGridOn(pView, 2, col);
    RunEditCommand(*m_pFrame, ID_EDIT_CUT);
    FocusGridOn(pView, 2, col + 1);
    RunEditCommand(*m_pFrame, ID_EDIT_CUT);
    m_pFrame->OnCommand(ID_EDIT_UNDO);
    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    ASSERT_TRUE(Enabled(ID_EDIT_REDO));

    // A name is edited in place.
    AddItem(AddElem(m_pInfo, "e"), ITEMTYPE_NAME, "n");
    m_pFrame->ActivateDocumentView(m_pInfo, 0);
    CWorkView* pInfoView = m_pFrame->m_pWorkDocManager->GetActiveView();
    ASSERT_NE(pInfoView, nullptr);
    CGrid& grid = pInfoView->m_grid;
    FocusGridOn(pInfoView, 1, pInfoView->GetItemColumn(ITEMTYPE_NAME));
    const auto key = [](int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(nKey), modifiers);
    };
    key(Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    key(Qt::Key_End);
    key(Qt::Key_X);
    key(Qt::Key_Y);
    ASSERT_EQ(grid.EditText(), "nxy");
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    // The history as it stands: the first cut done, the second undone.
    const auto historyUntouched = [&] {
        EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "");
        EXPECT_EQ(pView->m_grid.TextMatrix(2, col + 1), "c3");
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        EXPECT_TRUE(CommandManager::GetInstance()->CanRedo());
    };
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), "n");
    historyUntouched();
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), "nxy");
    historyUntouched();
    m_pFrame->OnCommand(ID_EDIT_UNDO);
    m_pFrame->OnCommand(ID_EDIT_REDO);
    historyUntouched();

    key(Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, pInfoView->GetItemColumn(ITEMTYPE_NAME)), "n");
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col + 1), "");
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "c2");
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col + 1), "c3");
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
}

// Ctrl+Z pressed at once after a cell is typed undoes the typing: the keys
// meet Undo as the history stands, whatever the window last refreshed (on
// an empty history, or while the cell was open and the history kept still).
TEST_F(EditRoutingTest, CtrlZRightAfterATypedCellUndoesIt)
{
    struct ST_CASE {
        const char* name;
        bool bEarlierEdit;  // a cut in another view before, the window refreshed with the cell open
    };
    // The cell editor takes its lists from the format plug-in.
    Utility().m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    ASSERT_EQ(Utility().LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
    CMessageRecorder messages;
    AddItem(AddElem(m_pInfo, "e"), ITEMTYPE_NAME, "n");
    for (const ST_CASE& entry : {ST_CASE{"empty history", false}, ST_CASE{"after an earlier edit", true}}) {
        SCOPED_TRACE(entry.name);
        CommandManager::GetInstance()->Clear();
        m_pFrame->m_pWorkDocManager->CloseAllDocuments();
        ASSERT_EQ(m_pInfo->m_arrElems[0]->FindItem(ITEMTYPE_NAME)->GetDataAt(0).strText, "n");
        if (entry.bEarlierEdit) {
            CWorkView* pCond = OpenCondView();
            ASSERT_NE(pCond, nullptr);
            FocusGridOn(pCond, 2, pCond->GetItemColumn(C + 1));
            RunEditCommand(*m_pFrame, ID_EDIT_CUT);
            ASSERT_TRUE(CommandManager::GetInstance()->CanUndo());
        }
        m_pFrame->UpdateCommandUI();
        m_pFrame->ActivateDocumentView(m_pInfo, 0);
        CWorkView* pView = m_pFrame->m_pWorkDocManager->GetActiveView();
        ASSERT_NE(pView, nullptr);
        CGrid& grid = pView->m_grid;
        const int col = pView->GetItemColumn(ITEMTYPE_NAME);
        FocusGridOn(pView, 1, col);
        const auto key = [](int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(nKey), modifiers);
        };
        key(Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        // The idle refresh comes while the cell is open.
        m_pFrame->UpdateCommandUI();
        key(Qt::Key_End);
        key(Qt::Key_X);
        key(Qt::Key_Return);
        ASSERT_FALSE(grid.IsEditing());
        ASSERT_EQ(grid.TextMatrix(1, col), "nx");
        ASSERT_EQ(m_pInfo->m_arrElems[0]->FindItem(ITEMTYPE_NAME)->GetDataAt(0).strText, "nx");

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(grid.TextMatrix(1, col), "n");
        EXPECT_EQ(m_pInfo->m_arrElems[0]->FindItem(ITEMTYPE_NAME)->GetDataAt(0).strText, "n");
        // The typing is the one to redo, and the tool bar offers it at once.
        EXPECT_TRUE(m_pFrame->GetCommandAction(ID_EDIT_REDO)->isEnabled());
        EXPECT_EQ(m_pFrame->GetCommandAction(ID_EDIT_UNDO)->isEnabled(), entry.bEarlierEdit);
    }
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
}

TEST_F(EditRoutingTest, UndoWithTheTreeFocusedUndoesAGridPaste)
{
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(C + 1);
    QGuiApplication::clipboard()->setText("pasted\r\n");
    FocusGridOn(pView, 2, col);
    ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
    m_pFrame->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "pasted");

    FocusTreeOn(m_pStruct);
    m_pFrame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "c1");
    EXPECT_EQ(m_pCond->m_arrElems[1]->FindItem(C + 1)->GetDataAt(0).strText, "c1");
}

namespace {

// Text another program offers: it says it has text, and counts each time its
// text is fetched. Fetching it costs what the text's size costs, so a window
// that fetched it at every refresh of its commands would never be idle.
class CCountingTextData : public QMimeData
{
public:
    explicit CCountingTextData(QString text, int* pnFetched) : m_strText(std::move(text)), m_pnFetched(pnFetched) {}

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType != QLatin1String("text/plain"))
            return QMimeData::retrieveData(mimeType, type);
        ++*m_pnFetched;
        return m_strText;
    }

private:
    QString m_strText;
    int* m_pnFetched;
};

}  // namespace

// Paste is enabled by what the clipboard offers, never by its text: the
// state refresh (every 250 ms, and each time a menu opens) fetches nothing,
// and the paste fetches the text once.
TEST_F(EditRoutingTest, ThePastesStateNeverFetchesTheClipboardsText)
{
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(C + 1);
    FocusGridOn(pView, 2, col);
    int nFetched = 0;
    QGuiApplication::clipboard()->setMimeData(new CCountingTextData(QStringLiteral("offered\r\n"), &nFetched));

    m_pFrame->UpdateCommandUI();
    QTest::qWait(600);  // the idle refresh runs twice at least
    EXPECT_TRUE(m_pFrame->GetCommandAction(ID_EDIT_PASTE)->isEnabled());
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    EXPECT_EQ(nFetched, 0);

    m_pFrame->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, col), "offered");
    EXPECT_EQ(nFetched, 1);
    QGuiApplication::clipboard()->clear();
}

TEST_F(EditRoutingTest, LoweringTheConditionsReopensTheViewAndUndoPutsTheItemsBack)
{
    // The property dialog takes its name limits from the format plug-in.
    Utility().m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    ASSERT_EQ(Utility().LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
    CWorkView* pView = OpenCondView();
    ASSERT_NE(pView, nullptr);
    const int nCols = pView->m_grid.Cols();
    CMessageRecorder recorder;
    recorder.m_arrAnswers = {IDOK};
    CDialogEditProperty dialog(m_pFrame, m_pCond);
    dialog.OnInitDialog();
    dialog.m_pConditionNumber->setText("3");
    dialog.OnOK();
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 10051u);
    EXPECT_EQ(ItemTypes(m_pCond->m_arrElems[0]), (std::vector<quint32>{V + 1, V + 2, V + 3}));
    EXPECT_EQ(ItemTypes(m_pCond->m_arrElems[1]), (std::vector<quint32>{C + 1, C + 2, C + 3, R + 1, R + 2, R + 3}));
    QApplication::processEvents();
    CWorkView* pReopened = m_pFrame->m_pWorkDocManager->FindDocumentView("S", "Cond");
    ASSERT_NE(pReopened, nullptr);
    EXPECT_EQ(pReopened->m_grid.Cols(), nCols - 2);

    // The items come back in their columns' order, as the view shows them.
    m_pFrame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(ItemTypes(m_pCond->m_arrElems[1]),
              (std::vector<quint32>{C + 1, C + 2, C + 3, C + 4, C + 5, R + 1, R + 2, R + 3}));
    QApplication::processEvents();
    pReopened = m_pFrame->m_pWorkDocManager->FindDocumentView("S", "Cond");
    ASSERT_NE(pReopened, nullptr);
    EXPECT_EQ(pReopened->m_grid.Cols(), nCols);
}

TEST_F(EditRoutingTest, ARenamedPartsWorkViewIsRetitledAndStaysSelected)
{
    // The label rules of a new name come from the format plug-in.
    Utility().m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
    ASSERT_EQ(Utility().LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
    OpenCondView();
    CDialogEditProperty dialog(m_pFrame, m_pCond);
    dialog.OnInitDialog();
    dialog.m_pName->setText("Renamed");
    dialog.OnOK();
    EXPECT_EQ(m_pCond->m_strLabel, "Renamed");
    ASSERT_NE(m_pFrame->m_pWorkDocManager->FindDocumentView("S", "Renamed"), nullptr);
    EXPECT_TRUE(m_pFrame->m_pMdiArea->currentSubWindow()->windowTitle().contains("Renamed"));
    EXPECT_EQ(Pane()->GetSelectedNode(), m_pCond);
}

TEST_F(EditRoutingTest, TheTreesContextMenuTakesThePanesStatesAndRunsItsCommands)
{
    FocusTreeOn(m_pStruct);
    QMap<int, bool> states;
    QTimer::singleShot(0, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        QAction* pCopy = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            if (!pAction->isSeparator())
                states.insert(pAction->data().toInt(), pAction->isEnabled());
            if (pAction->data().toInt() == 32794)
                pCopy = pAction;
        }
        if (pCopy)
            pCopy->trigger();
        pMenu->close();
    });
    ASSERT_TRUE(Pane()->m_fnShowContextMenu);
    Pane()->m_fnShowContextMenu(QPoint(40, 40));
    const QMap<int, bool> expected = {{1105, true},  {1106, true},  {32794, true}, {32795, false},
                                      {32796, true}, {32806, true}, {1107, true}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(Pane()->m_pCopyNode, m_pStruct);
}

// Every way the user changes the open profile leaves the document modified,
// so that Close asks whether to save it: each path is run on the real main
// window, offscreen, on a freshly opened profile.
#include "OpenProfileTestSupport.h"

#include "cmdinfo/DlgCmdInfo.h"
#include "editor/DialogEditDataEX.h"
#include "editor/DialogEditProperty.h"
#include "editor/DialogNewPart.h"
#include "editor/DialogNewSection.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamRecords.h"
#include "platform/Grid.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace window_test;

namespace {

constexpr unsigned IDS_SAVE_CHANGES = 10007;
const QString kBlock = QStringLiteral("BlockSection");
const QString kStruct = QStringLiteral("CInfo_Arg_Gr001_001_St");

class ModifiedStateTest;

struct ST_PATH {
    const char* name;
    void (*change)(ModifiedStateTest& test);
};

class ModifiedStateTest : public OpenProfileTableTest<ST_PATH>
{
public:

    // A text typed into the cell and confirmed with Enter.
    void TypeIntoCell(const QString& section, const QString& part, int row, quint32 itemType, const QString& text)
    {
        ASSERT_NE(FocusCell(section, part, row, itemType), nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClicks(Focus(), text);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }

    CWorkView* StructView(int row, quint32 itemType) { return FocusCell(kBlock, kStruct, row, itemType); }

    void RunTreeCommand(const void* pNode, int id)
    {
        FocusNode(pNode);
        Frame()->GetProfileView()->OnCommand(id);
    }

    template <class TDialog>
    void DriveFrameCommand(int id, const std::function<void(TDialog&)>& drive)
    {
        AnswerModal<TDialog>([&] { Frame()->OnCommand(id); }, drive);
    }

    template <class TDialog>
    void DriveTreeCommand(const void* pNode, int id, const std::function<void(TDialog&)>& drive)
    {
        AnswerModal<TDialog>([&] { RunTreeCommand(pNode, id); }, drive);
    }

    // The grid's own edit of a cell of an editor dialog: before-edit,
    // the text, after-edit.
    template <class TDialog>
    static void EditCell(TDialog& dialog, CGrid* pGrid, int row, int col, const QString& text)
    {
        bool bCancel = false;
        dialog.OnBeforeEdit(row, col, &bCancel);
        ASSERT_FALSE(bCancel) << row << "," << col;
        pGrid->setTextMatrix(row, col, text);
        dialog.OnAfterEdit(row, col);
    }

    void AddDirection(const QString& label, const QString& value)
    {
        CMSF_Profile_SectionArray devices;
        Utility().m_pProfile->Get(SECTIONTYPE_DEVICE, devices);
        ASSERT_FALSE(devices.isEmpty());
        CMSF_Profile_PartArray parts;
        devices.first()->Get(PARTTYPE_DEVICE_INFO, parts);
        ASSERT_FALSE(parts.isEmpty());
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        auto* pData = new CMSF_Profile_ItemInfo;
        pData->m_dwItemType = ITEMTYPE_DATA;
        pData->AddData(ProfileInnerConst::DATAKIND_ITEM, value);
        pElem->AddItem(pData);
        parts.first()->AddElem(pElem);
    }
};

void DropBefore(ModifiedStateTest& test, const void* pMoved, const void* pTarget);
void GenerateParameterParts(CMainFrame& frame);

const ST_PATH kPaths[] = {
    {"CellEdit", [](ModifiedStateTest& t) { t.TypeIntoCell(kBlock, "BlockInfo", 1, ITEMTYPE_NAME, "Renamed"); }},
    {"CellPaste",
     [](ModifiedStateTest& t) {
         QGuiApplication::clipboard()->setText(QStringLiteral("Pasted\r\n"));
         ASSERT_NE(t.FocusCell(kBlock, "BlockInfo", 1, ITEMTYPE_NAME), nullptr);
         t.Frame()->OnCommand(ID_EDIT_PASTE);
     }},
    {"DeleteOnCells",
     [](ModifiedStateTest& t) {
         ASSERT_NE(t.FocusCell(kBlock, "BlockInfo", 1, ITEMTYPE_NAME), nullptr);
         QTest::keyClick(ModifiedStateTest::Focus(), Qt::Key_Delete);
     }},
    {"AddElement",
     [](ModifiedStateTest& t) {
         CWorkView* pView = t.StructView(1, ITEMTYPE_NAME);
         ASSERT_NE(pView, nullptr);
         pView->OnAddElement();
     }},
    {"DeleteElement",
     [](ModifiedStateTest& t) {
         CWorkView* pView = t.StructView(2, ITEMTYPE_NAME);
         ASSERT_NE(pView, nullptr);
         CMessageRecorder messages;
         messages.m_arrAnswers = {IDOK};
         pView->OnDeleteElement();
     }},
    {"TreeMove",
     [](ModifiedStateTest& t) {
         DropBefore(t, t.Part(kBlock, "CInfo_Arg_Gr002"), t.Part(kBlock, "CInfo_Block_Data"));
     }},
    {"PasteNode",
     [](ModifiedStateTest& t) {
         t.RunTreeCommand(t.Part(kBlock, kStruct), ID_COPY_NODE);
         t.RunTreeCommand(t.Utility().m_pProfile->FindSection(kBlock), ID_PASTE_NODE);
     }},
    {"DeleteNode",
     [](ModifiedStateTest& t) {
         CMessageRecorder messages;
         messages.m_arrAnswers = {IDYES};
         t.RunTreeCommand(t.Part(kBlock, "CInfo_Arg_Gr002"), ID_DELETE_NODE);
     }},
    {"PropertyDialog",
     [](ModifiedStateTest& t) {
         t.DriveTreeCommand<CDialogEditProperty>(t.Part(kBlock, "CInfo_Arg_Gr002"), ID_NODE_PROPERTIES,
                                                 [](CDialogEditProperty& dialog) {
                                                     dialog.m_editComment->setText(QStringLiteral("changed"));
                                                     dialog.OnOK();
                                                 });
     }},
    {"ListValueEditor",
     [](ModifiedStateTest& t) {
         ASSERT_NE(t.StructView(2, ITEMTYPE_RANGE), nullptr);
         AnswerModal<CDialogEditDataEX>([] { QTest::keyClick(ModifiedStateTest::Focus(), Qt::Key_F2); },
                                        [](CDialogEditDataEX& dialog) {
                                            dialog.m_pList->setCurrentRow(0);
                                            dialog.m_editValue->setText(QStringLiteral("[0,50]"));
                                            dialog.m_pSet->click();
                                            dialog.m_pOK->click();
                                        });
     }},
    {"NewPart",
     [](ModifiedStateTest& t) {
         t.DriveTreeCommand<CDialogNewPart>(t.Utility().m_pProfile->FindSection(kBlock), ID_NEW_PART,
                                            [](CDialogNewPart& dialog) {
                                                const auto found =
                                                    dialog.m_pPartType->findItems("STRUCT", Qt::MatchExactly);
                                                ASSERT_EQ(found.size(), 1);
                                                dialog.m_pPartType->setCurrentItem(found.first());
                                                dialog.m_pName->setText(QStringLiteral("NewStruct"));
                                                dialog.m_pCreate->click();
                                            });
     }},
    {"NewSection",
     [](ModifiedStateTest& t) {
         t.DriveTreeCommand<CDialogNewSection>(t.Utility().m_pProfile->FindSection(kBlock), ID_NEW_SECTION,
                                               [](CDialogNewSection& dialog) {
                                                   dialog.m_pSectionName->setText(QStringLiteral("Block2"));
                                                   dialog.m_pInfoName->setText(QStringLiteral("Block2Info"));
                                                   dialog.m_pCreate->click();
                                               });
     }},
    {"CopyTool",
     [](ModifiedStateTest& t) {
         // A section whose label counts on, as the copies are named.
         auto* pSection = new CMSF_Profile_SectionInfo;
         pSection->m_strLabel = QStringLiteral("COMM1");
         pSection->m_dwSectionType = SECTIONTYPE_COMM_IF;
         t.Utility().m_pProfile->AddSection(pSection);
         auto* pInfo = new CMSF_Profile_PartInfo;
         pInfo->m_strLabel = QStringLiteral("CommInfo");
         pInfo->m_dwPartType = PARTTYPE_COMM_IF_INFO;
         pInfo->m_dwLoaded = 1;
         pSection->AddPart(pInfo);
         t.AddDirection(QStringLiteral("SecCopyTarget1"), QStringLiteral("COMM1"));
         t.AddDirection(QStringLiteral("SecCopyNum1"), QStringLiteral("2"));
         CMessageRecorder messages;
         messages.m_arrAnswers = {IDYES};
         t.Frame()->OnCommand(ID_COPY_TOOL);
     }},
    {"ParameterEditorOk", [](ModifiedStateTest& t) { GenerateParameterParts(*t.Frame()); }},
    {"CommandEditorOk",
     [](ModifiedStateTest& t) {
         // Every command needs its comment before OK takes the list.
         CMessageRecorder confirm;
         confirm.m_arrAnswers = {IDOK};
         t.DriveFrameCommand<CDlgCmdInfo>(ID_CMD_INFO_EDITOR, [](CDlgCmdInfo& dialog) {
             for (int row = 1; row <= 3; ++row)
                 ModifiedStateTest::EditCell(dialog, dialog.GetGrid(), row, 3, QStringLiteral("comment"));
             dialog.OnOK();
         });
     }},
};

// Tools > Part/element batch creation > Parameter information: one
// parameter typed into the first row, OK, and the generation confirmed.
void GenerateParameterParts(CMainFrame& frame)
{
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    frame.UpdateCommandUI();
    QAction* pItem = frame.GetCommandAction(ID_PARAM_INFO_EDITOR);
    ASSERT_TRUE(pItem && pItem->isEnabled());
    const auto fill = [](DialogVXNETParam& dialog) {
        const char* const typed[] = {"10", "WORD", "Setup", "speed"};
        for (int col = 1; col <= 4; ++col)
            ModifiedStateTest::EditCell(dialog, dialog.GetGrid(), 1, col, QString::fromLatin1(typed[col - 1]));
        dialog.GetOkButton()->click();
    };
    AnswerModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, fill);
}

// Drags the part by the mouse and lets it go on the upper half of the target.
void DropBefore(ModifiedStateTest& test, const void* pMoved, const void* pTarget)
{
    ASSERT_NE(pMoved, nullptr);
    ASSERT_NE(pTarget, nullptr);
    test.FocusNode(pTarget);
    CProfileTree& tree = test.Tree();
    QWidget* pViewport = tree.viewport();
    const auto move = [&](const QPoint& point) {
        QMouseEvent event(QEvent::MouseMove, point, pViewport->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pViewport, &event);
    };
    const QPoint start = tree.visualItemRect(tree.FindNodeItem(pMoved)).center();
    const QPoint target = tree.visualItemRect(tree.FindNodeItem(pTarget)).center() - QPoint(0, 3);
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, start);
    move(start + QPoint(0, QApplication::startDragDistance() + 2));
    ASSERT_TRUE(tree.IsDragging());
    move(target);
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, target);
}

}  // namespace

TEST_P(ModifiedStateTest, ThePathLeavesTheProfileModifiedAndCloseAsks)
{
    Start();
    ASSERT_EQ(m_app->IsDocumentModified(), 0);
    {
        // Boxes the path does not answer itself get their default answer.
        CMessageRecorder shown;
        GetParam().change(*this);
        for (const ST_SHOWN_MESSAGE& message : shown.m_arrMessages)
            ADD_FAILURE() << "message " << message.id << ": " << message.text.toStdString();
    }
    EXPECT_EQ(m_app->IsDocumentModified(), 1);

    CMessageRecorder closing;
    closing.m_arrAnswers = {IDCANCEL};
    m_app->OnFileClose();
    ASSERT_FALSE(closing.m_arrMessages.isEmpty());
    EXPECT_EQ(closing.m_arrMessages[0].id, IDS_SAVE_CHANGES);
    EXPECT_TRUE(Utility().m_bProfileOpen);  // Cancel keeps it open
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ModifiedStateTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<ST_PATH>& info) { return std::string(info.param.name); });

// ---- the parameter editor's mark goes with the profile it was set on --------

namespace {

class ParameterMarkTest;

struct ST_MARK_PATH {
    const char* name;
    void (*step)(ParameterMarkTest& test);
    void (*before)(ParameterMarkTest& test) = nullptr;  // before the parts are generated
};

// The generation of the parameter editor leaves no history, only a mark of
// its own: a save under a new name and a close must take it away as they
// take the history, or it outlives the profile. Commands are chosen from
// the menus, with every question answered as the case says.
class ParameterMarkTest : public OpenProfileTableTest<ST_MARK_PATH>
{
public:
    void SetUp() override
    {
        OpenProfileTableTest<ST_MARK_PATH>::SetUp();
        ASSERT_TRUE(m_saved.isValid());
    }

    // File > Save As, or the name asked by File > Save: the path given.
    void AnswerFileDialogWith(const QString& path)
    {
        m_app->m_fnRunFilePathDialog = [path](CDialogSelectFilePath& dialog) {
            dialog.m_strPathName = path;
            return IDOK;
        };
    }

    void OpenWithFileDialog(const QString& path)
    {
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        Choose(ID_FILE_OPEN);
    }

    // The first entry of File's recent-file list, from the menu as shown.
    void ChooseFirstRecentFile()
    {
        QMenu* pFile = nullptr;
        for (QAction* pTop : Frame()->m_wndMenuBar->actions()) {
            if (pTop->text() == QLatin1String("&File"))
                pFile = pTop->menu();
        }
        ASSERT_NE(pFile, nullptr);
        pFile->popup(QPoint(10, 10));
        QAction* pFirst = nullptr;
        for (QAction* pItem : pFile->actions()) {
            if (pItem->isVisible() && pItem->data().toInt() == ID_FILE_MRU_FILE1)
                pFirst = pItem;
        }
        pFile->hide();
        ASSERT_NE(pFirst, nullptr);
        pFirst->trigger();
    }

    // The project exported without a check, and the profile file opened.
    void OpenAsProfileFile()
    {
        const QString profileFile = m_saved.path() + "/Device.kvdp";
        {
            CMessageRecorder exporting;
            exporting.m_arrAnswers = {IDYES};
            AnswerFileDialogWith(profileFile);
            Choose(ID_EXPORT_WITHOUT_CHECK);
            ASSERT_TRUE(QFileInfo::exists(profileFile));
        }
        // The export left the project unchanged: the open asks nothing.
        CMessageRecorder opening;
        OpenWithFileDialog(profileFile);
        ASSERT_TRUE(opening.m_arrMessages.isEmpty()) << opening.m_arrMessages[0].text.toStdString();
        ASSERT_EQ(Utility().m_strFilePath, profileFile);
    }

    // Close asks nothing and closes.
    void CloseAskingNothing()
    {
        CMessageRecorder closing;
        Choose(ID_FILE_CLOSE);
        EXPECT_TRUE(closing.m_arrMessages.isEmpty()) << closing.m_arrMessages.value(0).text.toStdString();
        EXPECT_FALSE(Utility().m_bProfileOpen);
    }

    QTemporaryDir m_saved;
};

// How the generated parts are saved: each a save under a new name.
const ST_MARK_PATH kSaves[] = {
    {"SaveAs",
     [](ParameterMarkTest& t) {
         t.AnswerFileDialogWith(t.m_saved.path() + "/Saved.kvdproj");
         t.Choose(ID_FILE_SAVE_AS);
     }},
    // A profile file is saved as a project under a name asked for.
    {"SaveOfAProfileFile",
     [](ParameterMarkTest& t) {
         t.AnswerFileDialogWith(t.m_saved.path() + "/Saved.kvdproj");
         t.Choose(ID_FILE_SAVE);
     },
     [](ParameterMarkTest& t) { t.OpenAsProfileFile(); }},
};

// What the user does once the generated parts were closed unsaved: each
// would ask about changes to a profile no longer open.
const ST_MARK_PATH kAfterClose[] = {
    {"New",
     [](ParameterMarkTest& t) {
         // The new-profile dialog comes up and is left.
         AnswerModal<QDialog>([&t] { t.Choose(ID_FILE_NEW); }, [](QDialog&) {});
     }},
    {"Open",
     [](ParameterMarkTest& t) {
         t.OpenWithFileDialog(t.m_strPath);
         EXPECT_TRUE(t.Utility().m_bProfileOpen);
     }},
    // The closed project heads the list.
    {"RecentFile",
     [](ParameterMarkTest& t) {
         t.ChooseFirstRecentFile();
         EXPECT_TRUE(t.Utility().m_bProfileOpen);
     }},
};

class SavedParameterMarkTest : public ParameterMarkTest
{
};

class ClosedParameterMarkTest : public ParameterMarkTest
{
};

}  // namespace

TEST_P(SavedParameterMarkTest, TheGeneratedPartsSavedUnderANewNameCloseWithoutAQuestion)
{
    Start();
    if (GetParam().before) {
        GetParam().before(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
    GenerateParameterParts(*Frame());
    ASSERT_EQ(m_app->IsDocumentModified(), 1);
    {
        CMessageRecorder saving;
        GetParam().step(*this);
        EXPECT_EQ(Ids(saving), QList<unsigned>{IDS_WRITTEN});
    }
    EXPECT_EQ(Utility().m_strFilePath, m_saved.path() + "/Saved.kvdproj");
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    CloseAskingNothing();
}

INSTANTIATE_TEST_SUITE_P(EverySave, SavedParameterMarkTest, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<ST_MARK_PATH>& info) {
                             return std::string(info.param.name);
                         });

// The profile that comes next, opened or not, starts unmodified, and closing
// it unchanged asks nothing.
TEST_P(ClosedParameterMarkTest, TheGeneratedPartsClosedUnsavedLeaveNoQuestionBehind)
{
    Start();
    QFile file(m_strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    GenerateParameterParts(*Frame());
    ASSERT_EQ(m_app->IsDocumentModified(), 1);
    {
        CMessageRecorder closing;
        closing.m_arrAnswers = {IDNO};
        Choose(ID_FILE_CLOSE);
        EXPECT_EQ(Ids(closing), QList<unsigned>{IDS_SAVE_CHANGES});
        ASSERT_FALSE(Utility().m_bProfileOpen);
    }
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    {
        CMessageRecorder shown;
        GetParam().step(*this);
        for (const ST_SHOWN_MESSAGE& message : shown.m_arrMessages)
            ADD_FAILURE() << "message " << message.id << ": " << message.text.toStdString();
    }
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    if (Utility().m_bProfileOpen) {
        EXPECT_EQ(Utility().m_strFilePath, m_strPath);
        CloseAskingNothing();
    }
    // No wrote nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryNextCommand, ClosedParameterMarkTest, ::testing::ValuesIn(kAfterClose),
                         [](const ::testing::TestParamInfo<ST_MARK_PATH>& info) {
                             return std::string(info.param.name);
                         });

// ---- a typed edit the work view cleans back to the cell's text changes nothing --

namespace {

class UnchangedCellTest : public OpenProfileTest
{
protected:
    // The item's value in the model, "-" without the item.
    QString Value(quint32 itemType) const
    {
        CMSF_Profile_ElemArray elems;
        Part(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"))->GetElems(elems);
        const CMSF_Profile_ItemInfo* pItem = elems.value(10)->FindItem(itemType, 0);
        return pItem ? pItem->GetValueText() : QStringLiteral("-");
    }
};

}  // namespace

// Row 11 of the device information ("VersionComment", category "COMMON"):
// white space around a value is trimmed and a one-line cell drops a line
// break, so these edits write what the cell holds. Each records no step,
// leaves Edit > Undo off and the profile unmodified, shows the cell's text
// again, and Close asks nothing; each runs after the others, as the same
// edit made again.
TEST_F(UnchangedCellTest, AnEditCleanedBackToTheCellsTextChangesNothing)
{
    using Keys = QList<QPair<Qt::Key, Qt::KeyboardModifiers>>;
    const struct {
        const char* name;
        quint32 itemType;
        const char* text;
        Keys keys;  // between F2 and the closing Return
    } cases[] = {
        {"a space after the value", ITEMTYPE_NAME, "VersionComment", {{Qt::Key_End, {}}, {Qt::Key_Space, {}}}},
        {"a space before the value", ITEMTYPE_NAME, "VersionComment", {{Qt::Key_Home, {}}, {Qt::Key_Space, {}}}},
        {"a line break after the value",
         ITEMTYPE_NAME,
         "VersionComment",
         {{Qt::Key_End, {}}, {Qt::Key_Return, Qt::ControlModifier}}},
        {"a line break inside a one-line value",
         ITEMTYPE_CATEGORY,
         "COMMON",
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Return, Qt::ControlModifier}}},
        {"a space after the value, again", ITEMTYPE_NAME, "VersionComment", {{Qt::Key_End, {}}, {Qt::Key_Space, {}}}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder shown;
        CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), 11, c.itemType);
        ASSERT_NE(pView, nullptr);
        const int col = pView->GetItemColumn(c.itemType);
        ASSERT_EQ(pView->m_grid.TextMatrix(11, col), QString::fromLatin1(c.text));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(pView->m_grid.IsEditing());
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(Focus(), key, modifiers);
        ASSERT_NE(pView->m_grid.EditText(), QString::fromLatin1(c.text)) << "the keys typed nothing";
        QTest::keyClick(Focus(), Qt::Key_Return);
        ASSERT_FALSE(pView->m_grid.IsEditing());
        EXPECT_EQ(pView->m_grid.TextMatrix(11, col), QString::fromLatin1(c.text));
        EXPECT_EQ(Value(c.itemType), QString::fromLatin1(c.text));
        EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        EXPECT_TRUE(shown.m_arrMessages.isEmpty());
    }
    CMessageRecorder closing;
    closing.m_arrAnswers = {IDCANCEL};
    m_app->OnFileClose();
    EXPECT_TRUE(closing.m_arrMessages.isEmpty()) << closing.m_arrMessages.value(0).text.toStdString();
    EXPECT_FALSE(Utility().m_bProfileOpen);
}

// ---- the Cancel half: a dialog opened and cancelled changes nothing ----------

namespace {

class CancelledDialogTest;

struct ST_CANCEL_PATH {
    const char* name;
    void (*open)(CancelledDialogTest& test);
};

// Every dialog that comes up is cancelled the way the user does it, with
// Escape, and rejected should Escape not end it; a case may drive one
// dialog itself and leave its sub-dialogs to be cancelled.
class CancelledDialogTest : public OpenProfileTest, public ::testing::WithParamInterface<ST_CANCEL_PATH>
{
public:
    using OpenProfileTest::Focus;
    using OpenProfileTest::FocusNode;
    using OpenProfileTest::Frame;
    using OpenProfileTest::Part;
    using OpenProfileTest::Utility;

    void StartCancelling()
    {
        QObject::connect(&m_closer, &QTimer::timeout, [this] { CancelModal(); });
        m_closer.start(20);
    }

    void CancelModal()
    {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A check is not cancelled: it ends by itself.
        if (!pDialog || pDialog->inherits("CProfileProgressDlg"))
            return;
        const QString name = QString::fromLatin1(pDialog->metaObject()->className());
        if (name == m_strDriven)
            return;
        if (m_pSeen == pDialog) {
            pDialog->reject();
            return;
        }
        m_pSeen = pDialog;
        m_arrCancelled.append(name);
        QWidget* pFocus = QApplication::focusWidget();
        QTest::keyClick(pFocus && pDialog->isAncestorOf(pFocus) ? pFocus : pDialog, Qt::Key_Escape);
    }

    void RunTreeCommand(const void* pNode, int id)
    {
        FocusNode(pNode);
        Frame()->GetProfileView()->OnCommand(id);
    }

    // Runs the command of an editor window and, once it is up, drive() with it.
    template <class TDialog>
    void DriveEditor(int id, const std::function<void(TDialog&)>& drive)
    {
        m_strDriven = QString::fromLatin1(TDialog::staticMetaObject.className());
        AnswerModal<TDialog>([&] { Frame()->OnCommand(id); }, drive);
        m_strDriven.clear();
    }

    QTimer m_closer;
    QPointer<QDialog> m_pSeen;
    QString m_strDriven;
    QStringList m_arrCancelled;
};

void FrameCommand(CancelledDialogTest& t, int id) { t.Frame()->OnCommand(id); }

const ST_CANCEL_PATH kCancelPaths[] = {
    {"New", [](CancelledDialogTest& t) { FrameCommand(t, ID_FILE_NEW); }},
    {"Open", [](CancelledDialogTest& t) { FrameCommand(t, ID_FILE_OPEN); }},
    {"SaveAs", [](CancelledDialogTest& t) { FrameCommand(t, ID_FILE_SAVE_AS); }},
    {"ExportWithoutCheck",
     [](CancelledDialogTest& t) {
         CMessageRecorder messages;
         messages.m_arrAnswers = {IDYES};
         FrameCommand(t, ID_EXPORT_WITHOUT_CHECK);
     }},
    {"Import", [](CancelledDialogTest& t) { FrameCommand(t, ID_IMPORT); }},
    {"SystemSettings", [](CancelledDialogTest& t) { FrameCommand(t, ID_SYSTEM_SETTING); }},
    {"Archive", [](CancelledDialogTest& t) { FrameCommand(t, ID_ARCHIVE); }},
    {"Windows", [](CancelledDialogTest& t) { FrameCommand(t, ID_WINDOW_MANAGER); }},
    {"About", [](CancelledDialogTest& t) { FrameCommand(t, ID_APP_ABOUT); }},
    {"ParameterEditor", [](CancelledDialogTest& t) { FrameCommand(t, ID_PARAM_INFO_EDITOR); }},
    {"CommandEditor", [](CancelledDialogTest& t) { FrameCommand(t, ID_CMD_INFO_EDITOR); }},
    {"NewSection",
     [](CancelledDialogTest& t) { t.RunTreeCommand(t.Utility().m_pProfile->FindSection(kBlock), ID_NEW_SECTION); }},
    {"NewPart",
     [](CancelledDialogTest& t) { t.RunTreeCommand(t.Utility().m_pProfile->FindSection(kBlock), ID_NEW_PART); }},
    {"Properties",
     [](CancelledDialogTest& t) { t.RunTreeCommand(t.Part(kBlock, "CInfo_Arg_Gr002"), ID_NODE_PROPERTIES); }},
    // The parameter-information editor's detail dialogs, each cancelled,
    // and then the editor itself.
    {"ParameterEditorDetails",
     [](CancelledDialogTest& t) {
         t.DriveEditor<DialogVXNETParam>(ID_PARAM_INFO_EDITOR, [&t](DialogVXNETParam& dialog) {
             // One parameter of each detail kind, typed as the user does.
             const unsigned details[] = {IDS_DETAIL_RANGE, IDS_DETAIL_STRUCT, IDS_DETAIL_ENUM};
             for (int row = 1; row <= 3; ++row) {
                 const char* const typed[] = {"10", "WORD", "Setup", "speed"};
                 for (int col = 1; col <= 4; ++col) {
                     const QString text = col == 1 ? QString::number(10 * row) : QString::fromLatin1(typed[col - 1]);
                     ModifiedStateTest::EditCell(dialog, dialog.GetGrid(), row, col, text);
                 }
                 ModifiedStateTest::EditCell(dialog, dialog.GetGrid(), row, PINFO_COL_DETAIL,
                                             ParamInfoText(details[row - 1]));
             }
             const qsizetype before = t.m_arrCancelled.size();
             for (int row = 1; row <= 3; ++row)
                 dialog.OnCellButtonClick(row, PINFO_COL_BUTTON);
             EXPECT_EQ(t.m_arrCancelled.size(), before + 3) << t.m_arrCancelled.join(' ').toStdString();
             // Leaving asks whether the typed rows may go.
             CMessageRecorder leaving;
             leaving.m_arrAnswers = {IDYES};
             QTest::keyClick(&dialog, Qt::Key_Escape);
             if (dialog.isVisible())
                 dialog.done(0);
         });
     }},
    {"CommandEditorDetails",
     [](CancelledDialogTest& t) {
         t.DriveEditor<CDlgCmdInfo>(ID_CMD_INFO_EDITOR, [&t](CDlgCmdInfo& dialog) {
             const qsizetype before = t.m_arrCancelled.size();
             for (int row = 1; row < dialog.GetGrid()->Rows(); ++row)
                 dialog.OnCellAction(row, 4);
             EXPECT_GT(t.m_arrCancelled.size(), before) << "no detail dialog in the command editor";
             QTest::keyClick(&dialog, Qt::Key_Escape);
         });
     }},
};

}  // namespace

// Twice: the second opening meets what the first one left behind.
TEST_P(CancelledDialogTest, TheDialogCancelledLeavesTheProfileUnmodified)
{
    Start();
    ASSERT_EQ(m_app->IsDocumentModified(), 0);
    const CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    StartCancelling();
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        m_arrCancelled.clear();
        // A dialog the program keeps between uses (File > Open's) comes up
        // again as the same object.
        m_pSeen = nullptr;
        {
            // A case answers the questions it expects itself; any other is a fault.
            CMessageRecorder shown;
            GetParam().open(*this);
            for (const ST_SHOWN_MESSAGE& message : shown.m_arrMessages)
                ADD_FAILURE() << "unexpected question " << message.id << ": " << message.text.toStdString();
        }
        EXPECT_FALSE(m_arrCancelled.isEmpty()) << "no dialog came up";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(m_app->IsDocumentModified(), 0) << m_arrCancelled.join(' ').toStdString();
        EXPECT_TRUE(Utility().m_bProfileOpen);
        EXPECT_EQ(Utility().m_pProfile, pProfile);
        EXPECT_EQ(Utility().m_strFilePath, m_strPath);
    }
    m_closer.stop();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, CancelledDialogTest, ::testing::ValuesIn(kCancelPaths),
                         [](const ::testing::TestParamInfo<ST_CANCEL_PATH>& info) {
                             return std::string(info.param.name);
                         });

// ---- an editor's dialog opened on a filled row is no edit ---------------------

namespace {

const QString kGeneratedFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/generated-params.kvdproj");

// Every dialog of the two information editors is opened on a filled row,
// and its own sub-dialogs from it, as the user opens them: the opening
// records nothing, Ctrl+Z finds nothing to take back, and Escape closes the
// dialog without a question.
class OpenedDialogTest : public OpenProfileTest
{
protected:
    static QStringList Texts(const CGrid* pGrid)
    {
        QStringList texts;
        for (int r = 0; r < pGrid->Rows(); ++r)
            for (int c = 0; c < pGrid->Cols(); ++c)
                texts.append(pGrid->TextMatrix(r, c));
        return texts;
    }

    // The buttons of the dialog that open further dialogs, each pressed as a click does.
    static QList<std::function<void()>> SubDialogButtons(QDialog& dialog)
    {
        QList<std::function<void()>> buttons;
        auto* pGrid = dialog.findChild<CGrid*>();
        for (int r = pGrid->FixedRows(); r < pGrid->Rows(); ++r) {
            if (auto* pParam = qobject_cast<DialogVXNETParam*>(&dialog))
                buttons.append([pParam, r] { pParam->OnCellButtonClick(r, PINFO_COL_BUTTON); });
            else if (dialog.inherits("DialogStructSetWindow"))  // the button is the last column
                buttons.append([pGrid, r] { emit pGrid->CellButtonClick(r, pGrid->Cols() - 1); });
            else if (auto* pCommands = qobject_cast<CDlgBaseCmd*>(&dialog)) {
                const int col = dialog.inherits("CDlgCmdInfo")        ? 4
                              : dialog.inherits("CDlgCmdReadWrite") ? 7
                              : dialog.inherits("CDlgCmdStructSet") ? 8
                                                                    : -1;
                if (col > 0)
                    buttons.append([pCommands, r, col] { pCommands->OnCellAction(r, col); });
            }
        }
        return buttons;
    }

    // Checks the dialog now up, and every dialog it opens, depth first;
    // the names of the dialogs seen go to m_arrSeen.
    void CheckOpened(QDialog& dialog)
    {
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        SCOPED_TRACE(name.toStdString());
        m_arrSeen.append(name);
        auto* pGrid = dialog.findChild<CGrid*>();
        ASSERT_NE(pGrid, nullptr);
        // The keys go where the user's go: to the grid, the window being active.
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            EXPECT_TRUE(FocusForKeys(pGrid)) << "the grid took no keyboard focus";
            QWidget* pInput = Focus() && dialog.isAncestorOf(Focus()) ? Focus() : pGrid->focusProxy();
            QTest::keyClick(pInput ? pInput : pGrid, k, modifiers);
        };
        const QStringList opened = Texts(pGrid);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo()) << "the opening recorded a command";
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Texts(pGrid), opened) << "Ctrl+Z changed the dialog";

        bool bSubDialogShown = false;
        if (m_bSubDialogs && m_arrSeen.size() < 40) {
            for (const std::function<void()>& press : SubDialogButtons(dialog)) {
                // A row without a sub-dialog opens nothing.
                if (AnswerModal<QDialog>(press, [this](QDialog& sub) { CheckOpened(sub); }, true))
                    bSubDialogShown = true;
                ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
            }
        }
        EXPECT_EQ(Texts(pGrid), opened);

        // Once a sub-dialog has been shown, the parameter editor asks before
        // it forgets what the sub-dialogs may have taken; nothing else asks.
        const bool bAsks = bSubDialogShown && qobject_cast<DialogVXNETParam*>(&dialog);
        CMessageRecorder asked;
        asked.m_arrAnswers = {IDYES};
        key(Qt::Key_Escape);
        EXPECT_EQ(Ids(asked), bAsks ? QList<unsigned>{IDS_PINFO_CANCEL_QUESTION} : QList<unsigned>{})
            << (asked.m_arrMessages.isEmpty() ? std::string() : asked.m_arrMessages[0].text.toStdString());
        EXPECT_FALSE(dialog.isVisible()) << "Escape left the dialog open";
        if (dialog.isVisible())
            dialog.done(0);
    }

    void OpenEditor(int id)
    {
        {
            CMessageRecorder shown;
            AnswerModal<QDialog>([&] { Frame()->OnCommand(id); }, [this](QDialog& dialog) { CheckOpened(dialog); });
            for (const ST_SHOWN_MESSAGE& message : shown.m_arrMessages)
                ADD_FAILURE() << "the editor showed " << message.id << ": " << message.text.toStdString();
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
    }

    QStringList m_arrSeen;
    bool m_bSubDialogs = false;
};

}  // namespace

TEST_F(OpenedDialogTest, TheParameterEditorsDialogsOpenWithoutAnEdit)
{
    Start(kGeneratedFixture);
    // Alone, then with its sub-dialogs; the second round meets what the first left.
    for (const bool bSubDialogs : {false, true, false, true}) {
        SCOPED_TRACE(bSubDialogs ? "with the sub-dialogs" : "alone");
        m_arrSeen.clear();
        m_bSubDialogs = bSubDialogs;
        OpenEditor(ID_PARAM_INFO_EDITOR);
        if (!bSubDialogs)
            continue;
        for (const char* name : {"DialogVXNETParam", "DialogEnumSetWindow", "DialogRangeSetWindow",
                                 "DialogStructSetWindow"})
            EXPECT_TRUE(m_arrSeen.contains(QLatin1String(name))) << name << " not opened: "
                                                                 << m_arrSeen.join(' ').toStdString();
    }
}

TEST_F(OpenedDialogTest, TheCommandEditorsDialogsOpenWithoutAnEdit)
{
    Start();
    for (const bool bSubDialogs : {false, true, false, true}) {
        SCOPED_TRACE(bSubDialogs ? "with the sub-dialogs" : "alone");
        m_arrSeen.clear();
        m_bSubDialogs = bSubDialogs;
        OpenEditor(ID_CMD_INFO_EDITOR);
        EXPECT_GT(m_arrSeen.size(), bSubDialogs ? 2 : 0) << m_arrSeen.join(' ').toStdString();
    }
}

// ---- the parameter editor's redo reaches only its own commands ---------------

namespace {

class EditorRedoTest;

struct ST_REDO_PATH {
    const char* name;
    // What the user does in the parameter editor once Ctrl+Y and Ctrl+Z
    // found nothing of its own; the editor is closed at the end.
    void (*inEditor)(EditorRedoTest& test, DialogVXNETParam& dialog);
    // The main window's redo history is there again afterwards.
    bool bRedoBack;
};

// The main window deleted the generated block part and took the deletion
// back, so the deletion waits on the redo stack while the parameter editor
// runs over the same profile.
class EditorRedoTest : public OpenProfileTableTest<ST_REDO_PATH>
{
public:
    CMSF_Profile_PartInfo* BlockPart() const { return Part(kBlock, QStringLiteral("PInfo_Block_Data")); }

    // Ctrl+Y, or another key, where the user's keys go in the dialog: to
    // what has the focus there, or else to the grid, given the focus as a
    // click gives it; the dialog's window is the active one.
    static void Key(QDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!Focus() || !dialog.isAncestorOf(Focus()) || !dialog.isActiveWindow()) {
            ASSERT_TRUE(FocusForKeys(dialog.findChild<CGrid*>())) << "the dialog's grid took no keyboard focus";
        }
        QTest::keyClick(Focus(), key, modifiers);
    }

    // A click on the cell, as the user selects it.
    static void ClickCell(CGrid& grid, int row, int col)
    {
        const QPoint center = grid.CellRect(row, col).center();
        QWidget* pTarget = grid.childAt(center);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, center));
    }

    // Ctrl+Y and Ctrl+Z in the dialog leave the main window's history alone.
    void RedoAndUndoFindNothing(QDialog& dialog)
    {
        Key(dialog, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_NE(BlockPart(), nullptr) << "Ctrl+Y in the dialog redid the main window's deletion";
        Key(dialog, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(BlockPart(), nullptr);
    }
};

const ST_REDO_PATH kRedoPaths[] = {
    {"Cancel", [](EditorRedoTest&, DialogVXNETParam& dialog) { dialog.GetCancelButton()->click(); }, true},
    {"EditedAndCancelled",
     [](EditorRedoTest& t, DialogVXNETParam& dialog) {
         // Its own edit goes and comes back; the main window's stays where it is.
         CGrid* pGrid = dialog.GetGrid();
         const QString name = pGrid->TextMatrix(1, 4);
         ModifiedStateTest::EditCell(dialog, pGrid, 1, 4, QStringLiteral("other"));
         EditorRedoTest::Key(dialog, Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(pGrid->TextMatrix(1, 4), name);
         EditorRedoTest::Key(dialog, Qt::Key_Y, Qt::ControlModifier);
         EditorRedoTest::Key(dialog, Qt::Key_Y, Qt::ControlModifier);
         EXPECT_EQ(pGrid->TextMatrix(1, 4), QStringLiteral("other"));
         EXPECT_NE(t.BlockPart(), nullptr);
         CMessageRecorder leaving;
         leaving.m_arrAnswers = {IDYES};
         dialog.GetCancelButton()->click();
         EXPECT_EQ(Ids(leaving), QList<unsigned>{IDS_PINFO_CANCEL_QUESTION});
     },
     true},
    // Each detail dialog is opened from its row and left with Escape; the
    // parameter editor's redo after it finds nothing either.
    {"DetailDialogsThenEscape",
     [](EditorRedoTest& t, DialogVXNETParam& dialog) {
         QStringList seen;
         CGrid* pGrid = dialog.GetGrid();
         for (const unsigned id : {IDS_DETAIL_ENUM, IDS_DETAIL_RANGE, IDS_DETAIL_STRUCT}) {
             int row = 1;
             while (row < pGrid->Rows() && pGrid->TextMatrix(row, PINFO_COL_DETAIL) != ParamInfoText(id))
                 ++row;
             ASSERT_LT(row, pGrid->Rows()) << id;
             AnswerModal<QDialog>([&] { dialog.OnCellButtonClick(row, PINFO_COL_BUTTON); }, [&](QDialog& sub) {
                 seen.append(QString::fromLatin1(sub.metaObject()->className()));
                 ASSERT_TRUE(FocusForKeys(sub.findChild<CGrid*>())) << "the detail dialog's grid took no focus";
                 t.RedoAndUndoFindNothing(sub);
                 EditorRedoTest::Key(sub, Qt::Key_Escape);
             });
             t.RedoAndUndoFindNothing(dialog);
         }
         EXPECT_EQ(seen, QStringList({"DialogEnumSetWindow", "DialogRangeSetWindow", "DialogStructSetWindow"}));
         CMessageRecorder leaving;
         leaving.m_arrAnswers = {IDYES};
         EditorRedoTest::Key(dialog, Qt::Key_Escape);
     },
     true},
    // The generation confirmed: the history goes, as after any generation.
    {"Ok",
     [](EditorRedoTest&, DialogVXNETParam& dialog) {
         CMessageRecorder confirming;
         confirming.m_arrAnswers = {IDOK};
         dialog.GetOkButton()->click();
     },
     false},
};

}  // namespace

TEST_P(EditorRedoTest, CtrlYInTheParameterEditorLeavesTheMainWindowsUndoneDeletionToTheMainWindow)
{
    Start(kGeneratedFixture);
    ASSERT_NE(BlockPart(), nullptr);
    // The main window's keys go to the tree pane, its window active.
    const auto treeKey = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(FocusForKeys(&Tree())) << "the tree pane took no keyboard focus";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, modifiers);
    };
    {
        CMessageRecorder deleting;
        deleting.m_arrAnswers = {IDYES};
        FocusNode(BlockPart());
        treeKey(Qt::Key_Delete);
        EXPECT_EQ(deleting.m_arrMessages.size(), 1);
    }
    ASSERT_EQ(BlockPart(), nullptr);
    treeKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(BlockPart(), nullptr);

    Frame()->UpdateCommandUI();
    QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
    ASSERT_TRUE(pItem && pItem->isEnabled());
    AnswerModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [this](DialogVXNETParam& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ClickCell(*dialog.GetGrid(), 1, 4);
        RedoAndUndoFindNothing(dialog);
        GetParam().inEditor(*this, dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_NE(BlockPart(), nullptr);

    // The main window's Ctrl+Y deletes the part again, or finds nothing.
    FocusNode(BlockPart());
    treeKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(BlockPart() == nullptr, GetParam().bRedoBack);
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, EditorRedoTest, ::testing::ValuesIn(kRedoPaths),
                         [](const ::testing::TestParamInfo<ST_REDO_PATH>& info) {
                             return std::string(info.param.name);
                         });

#include "shell/MainFrame.h"

#include "model/DeviceModelKind.h"
#include "editor/CommandManager.h"
#include "editor/CopyTool.h"
#include "editor/DialogEditDataEX.h"
#include "editor/DialogNewPart.h"
#include "editor/ProfileView.h"
#include "editor/Subject.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "paraminfo/DialogVXNETParam.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/AppLook.h"
#include "core/EventGuard.h"
#include "shell/CustomizeDlg.h"
#include "shell/EditRouting.h"
#include "shell/ExternalTool.h"
#include "shell/LockKeys.h"
#include "shell/OutputWnd.h"
#include "shell/TalliskerApp.h"
#include "shell/WindowManagerDlg.h"
#include "shell/resource/ResourceIds.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QUrl>

#include <array>
#include <memory>
#include <vector>

namespace {

// Rules that decide whether a command is enabled.
enum EUPDATE_RULE {
    UPDATE_ALWAYS,
    UPDATE_PROFILE_OPEN,
    UPDATE_DEVICE_INFO,
    UPDATE_UNDO,
    UPDATE_REDO,
    UPDATE_EDIT_COPY,
    UPDATE_EDIT_PASTE,
    UPDATE_EDIT_DELETE,
    UPDATE_EDIT_CUT,
    UPDATE_GO_TO_REFERENCE,
    UPDATE_COPY_REFERENCE,
    UPDATE_PASTE_REFERENCE,
    UPDATE_APP_LOOK,
    UPDATE_TOOLBAR,
    UPDATE_STATUS_BAR,
};

using FrameHandler = void (*)(CMainFrame&, int);

struct ST_FRAME_COMMAND {
    int id;
    EUPDATE_RULE rule;
    FrameHandler handler;  // null: the command's own part of the program is not there yet
};

void AppLook(CMainFrame& frame, int id) { frame.OnApplicationLook(id); }
void ExternalTool(CMainFrame& frame, int id) { frame.App().LaunchExternalTool(id); }

// The copy tool's view of the program: the application's check messages and
// modified flag, the output pane's list, the work views.
class CFrameCopyToolHost : public ICopyToolHost
{
public:
    explicit CFrameCopyToolHost(CMainFrame& frame) : m_frame(frame) {}

    CCheckMessageArray& CheckMessages() override { return m_frame.App().m_arrCheckMessage; }
    void ClearLines() override
    {
        if (QListWidget* pList = List())
            pList->clear();
    }
    void AddLine(const QString& line) override
    {
        if (QListWidget* pList = List()) {
            pList->addItem(line);
            m_frame.m_wndOutput->AdjustListHorizontalExtent(pList);
        }
    }
    // A failed write is reported as the save command reports it; the
    // profile then stays modified and the tool leaves it alone.
    int SaveProject() override
    {
        try {
            return m_frame.App().SaveProject();
        } catch (const CMSF_Profile_ExceptionBase& exception) {
            ShowMessage({LoadResourceString(IDS_WORD_SAVE), QStringLiteral("0x") + QString::number(exception.GetCode(), 16)},
                        IDS_WRITE_FAILED, MB_ICONERROR);
            return 1;
        } catch (const std::exception&) {
            ShowMessage({LoadResourceString(IDS_WORD_SAVE),
                         QStringLiteral("0x") + QString::number(CMSF_Profile_WriteFileException::Code, 16)},
                        IDS_WRITE_FAILED, MB_ICONERROR);
            return 1;
        }
    }
    bool IsProfileModified() override { return m_frame.App().IsDocumentModified() != 0; }
    void CloseAllWorkViews() override
    {
        if (m_frame.m_pWorkDocManager)
            m_frame.m_pWorkDocManager->CloseAllDocuments();
    }
    void MarkProfileModified() override
    {
        m_frame.App().m_bModified = 1;
        m_frame.App().UpdateMainTitle();
    }

private:
    QListWidget* List() const { return m_frame.m_wndOutput ? m_frame.m_wndOutput->m_wndOutputList : nullptr; }

    CMainFrame& m_frame;
};

// The information editors rewrite parts that open work views may show, so
// those views are closed first when the user agrees, each taking its open
// cell as it goes; false when not.
bool CloseWorkViewsFirst(CMainFrame& frame)
{
    CWorkDocManager* pManager = frame.m_pWorkDocManager;
    if (pManager && pManager->GetTemplate() && !pManager->GetTemplate()->GetDocuments().isEmpty()) {
        if (ShowQuestion({}, IDS_CLOSE_PARTS_FIRST, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        pManager->CloseAllDocuments();
    }
    return true;
}

void CmdInfoEditor(CMainFrame& frame, int)
{
    CCmdInfoController controller(&frame.App().m_clsCommonUtility, &frame);
    if (!CloseWorkViewsFirst(frame))
        return;
    CDlgCmdInfo dialog;
    controller.SetListDialog(&dialog);
    controller.Run(&frame.App().m_bModified);
    frame.App().UpdateMainTitle();
}

void ParamInfoEditor(CMainFrame& frame, int)
{
    if (!CloseWorkViewsFirst(frame))
        return;
    RunParamInfoEditor(GetDeviceModelKind(), &frame, &frame.App().m_bParamModified);
    frame.App().UpdateMainTitle();
}

// The Edit and reference commands go where the keyboard focus is.
void EditCommand(CMainFrame& frame, int id) { RunEditCommand(frame, id); }

void CopyTool(CMainFrame& frame, int)
{
    // The tool saves the profile before it copies: an open cell is part of it.
    frame.App().TakeOpenCell();
    CFrameCopyToolHost host(frame);
    RunCopyTool(frame.App().m_clsCommonUtility, host, &frame);
}

void NewDevicePart(CMainFrame& frame, int)
{
    // The new part copies the device information as the window shows it.
    frame.App().TakeOpenCell();
    RunNewPartDialog(&frame, &frame, nullptr, 1);
}

// Every command of the main program outside the profile editor.
const ST_FRAME_COMMAND kCommands[] = {
    {ID_FILE_NEW, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnFileNew(); }},
    {ID_FILE_OPEN, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnFileOpen(); }},
    {ID_FILE_CLOSE, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnFileClose(); }},
    {ID_FILE_SAVE, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnFileSave(); }},
    {ID_FILE_SAVE_AS, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnFileSaveAs(); }},
    {ID_FILE_EXPORT, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnFileExport(); }},
    {ID_PROFILE_CHECK, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnProfileCheck(); }},
    {ID_EXPORT_WITHOUT_CHECK, UPDATE_PROFILE_OPEN, [](CMainFrame& frame, int) { frame.App().OnExportWithoutCheck(); }},
    {ID_IMPORT, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnImport(); }},
    {ID_GO_TO_REFERENCE, UPDATE_GO_TO_REFERENCE, &EditCommand},
    {ID_COPY_REFERENCE, UPDATE_COPY_REFERENCE, &EditCommand},
    {ID_PASTE_REFERENCE, UPDATE_PASTE_REFERENCE, &EditCommand},
    {ID_SYSTEM_SETTING, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnSystemSetting(); }},
    {ID_ARCHIVE, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnArchive(); }},
    {ID_EXTERNAL_TOOL_1, UPDATE_ALWAYS, &ExternalTool},
    {ID_EXTERNAL_TOOL_2, UPDATE_ALWAYS, &ExternalTool},
    {ID_APP_ABOUT, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnAppAbout(); }},
    {ID_COPY_TOOL, UPDATE_PROFILE_OPEN, &CopyTool},
    {ID_PARAM_INFO_EDITOR, UPDATE_PROFILE_OPEN, &ParamInfoEditor},
    {ID_CMD_INFO_EDITOR, UPDATE_PROFILE_OPEN, &CmdInfoEditor},
    {ID_NEW_DEVICE_PART, UPDATE_DEVICE_INFO, &NewDevicePart},
    {ID_REPLACE_DEVICE_INFO, UPDATE_DEVICE_INFO, [](CMainFrame& frame, int) { frame.App().OnReplaceDeviceInfo(); }},
    {ID_EDIT_UNDO, UPDATE_UNDO, &EditCommand},
    {ID_EDIT_REDO, UPDATE_REDO, &EditCommand},
    {ID_EDIT_COPY, UPDATE_EDIT_COPY, &EditCommand},
    {ID_EDIT_PASTE, UPDATE_EDIT_PASTE, &EditCommand},
    {ID_EDIT_CUT, UPDATE_EDIT_CUT, &EditCommand},
    {ID_EDIT_DELETE, UPDATE_EDIT_DELETE, &EditCommand},
    {ID_APP_EXIT, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.App().OnAppExitCommand(); }},
    {ID_EDIT_CLEAR, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.m_wndOutput->m_wndOutputList->OnEditClear(); }},
    {ID_OUTPUT_COPY, UPDATE_ALWAYS,
     [](CMainFrame& frame, int) { frame.m_wndOutput->m_wndOutputList->CopyOutputLinesToClipboard(); }},
    {ID_VIEW_OUTPUTWND, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.m_wndOutput->m_wndOutputList->OnViewOutput(); }},
    {ID_WINDOW_MANAGER, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.OnWindowManager(); }},
    {ID_VIEW_CUSTOMIZE, UPDATE_ALWAYS, [](CMainFrame& frame, int) { frame.OnViewCustomize(); }},
    {ID_VIEW_APPLOOK_WIN_2000, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_XP, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_WIN_XP, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_2003, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_VS_2005, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, UPDATE_APP_LOOK, &AppLook},
    {ID_VIEW_TOOLBAR, UPDATE_TOOLBAR,
     [](CMainFrame& frame, int) { frame.m_wndToolBar->setVisible(!frame.m_wndToolBar->isVisible()); }},
    {ID_VIEW_STATUS_BAR, UPDATE_STATUS_BAR,
     [](CMainFrame& frame, int) { frame.m_wndStatusBar->setVisible(!frame.m_wndStatusBar->isVisible()); }},
};

const ST_FRAME_COMMAND* FindCommand(int id)
{
    for (const ST_FRAME_COMMAND& command : kCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

QString MenuText(const QString& text) { return text.section(QLatin1Char('\t'), 0, 0); }
QKeySequence MenuKey(const QString& text) { return QKeySequence(text.section(QLatin1Char('\t'), 1, 1)); }

int CommandIdOf(const QAction* pAction)
{
    bool bOk = false;
    const int id = pAction->data().toInt(&bOk);
    return bOk ? id : 0;
}

// The action of a popup that carries the id; null when the popup has none.
QAction* FindItem(const QMenu* pPopup, int id)
{
    for (QAction* pAction : pPopup->actions()) {
        if (!pAction->isSeparator() && !pAction->menu() && CommandIdOf(pAction) == id && pAction->data().isValid())
            return pAction;
    }
    return nullptr;
}

// Puts the action right after the anchor.
void InsertAfter(QMenu* pPopup, QAction* pAnchor, QAction* pAction)
{
    const QList<QAction*> actions = pPopup->actions();
    const qsizetype index = actions.indexOf(pAnchor);
    pPopup->insertAction(index + 1 < actions.size() ? actions[index + 1] : nullptr, pAction);
}

// Shown now, or an item of a popup shown now.
bool IsShownNow(const QAction* pAction)
{
    for (const QObject* pObject : pAction->associatedObjects()) {
        const auto* pWidget = qobject_cast<const QWidget*>(pObject);
        if (pWidget && pWidget->isVisible())
            return true;
    }
    return false;
}

// Small drawn pictures for the commands the style has none for.
QIcon DrawnIcon(int id)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x40, 0x60);
    painter.setPen(QPen(ink, 1.2));
    switch (id) {
    case ID_EDIT_COPY:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 1.5, 8, 10));
        painter.drawRect(QRectF(6.5, 4.5, 8, 10));
        break;
    case ID_EDIT_PASTE:
        painter.setBrush(QColor(0xD8, 0xB0, 0x70));
        painter.drawRect(QRectF(2.5, 2.5, 11, 12));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5.5, 1.5, 5, 3));
        painter.drawRect(QRectF(5.5, 6.5, 7, 7));
        break;
    case ID_EDIT_CUT:
        painter.drawLine(QPointF(4, 1), QPointF(11, 11));
        painter.drawLine(QPointF(12, 1), QPointF(5, 11));
        painter.drawEllipse(QPointF(4, 13), 2.2, 2.2);
        painter.drawEllipse(QPointF(12, 13), 2.2, 2.2);
        break;
    case ID_PROFILE_CHECK:
        painter.setPen(QPen(QColor(0x20, 0x80, 0x30), 2.2));
        painter.drawLine(QPointF(2, 8), QPointF(6, 13));
        painter.drawLine(QPointF(6, 13), QPointF(14, 3));
        break;
    default:
        return QIcon();
    }
    return QIcon(pixmap);
}

QIcon CommandIcon(int id)
{
    QStyle* pStyle = QApplication::style();
    switch (id) {
    case ID_FILE_NEW: return pStyle->standardIcon(QStyle::SP_FileIcon);
    case ID_FILE_OPEN: return pStyle->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE: return pStyle->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_EDIT_UNDO: return pStyle->standardIcon(QStyle::SP_ArrowBack);
    case ID_EDIT_REDO: return pStyle->standardIcon(QStyle::SP_ArrowForward);
    case ID_FILE_EXPORT: return pStyle->standardIcon(QStyle::SP_FileDialogToParent);
    case ID_APP_ABOUT: return pStyle->standardIcon(QStyle::SP_MessageBoxQuestion);
    default: return DrawnIcon(id);
    }
}

}  // namespace

namespace {

// Undo and Redo of the frame follow the history as soon as it changes.
class CHistoryObserver : public Observer
{
public:
    explicit CHistoryObserver(CMainFrame& frame) : m_frame(frame)
    {
        CommandManager::GetInstance()->Attach(Subject::EVENT_STATE_CHANGED, this);
    }
    ~CHistoryObserver() override
    {
        if (m_bAttached)
            CommandManager::GetInstance()->Detach(Subject::EVENT_STATE_CHANGED, this);
    }
    CHistoryObserver(const CHistoryObserver&) = delete;
    CHistoryObserver& operator=(const CHistoryObserver&) = delete;

    void Update(Subject*, qint32, qint32, std::stringstream&) override { m_frame.UpdateHistoryCommands(); }
    void OnSubjectDetached(Subject*) override { m_bAttached = false; }

private:
    CMainFrame& m_frame;
    bool m_bAttached = true;
};

}  // namespace

CMainFrame::CMainFrame(CTalliskerApp& app) : m_app(app)
{
    m_app.m_nAppLook = m_app.GetProfileInt(QStringLiteral("ApplicationLook"), APPLOOK_DEFAULT);
    // The work views' manager comes with the MDI area it puts them in (OnCreate).
    m_pWorkDocManager = nullptr;
}

CMainFrame::~CMainFrame()
{
    m_pHistoryObserver.reset();
    DestroyPopupMenus(nullptr);
    // The views go before the area that holds them.
    delete m_pWorkDocManager;
    m_pWorkDocManager = nullptr;
}

int CMainFrame::OnCreate()
{
    // The actions come first: the menus, the tool bar and the look's radio
    // marks all use them.
    CreateCommandActions();
    OnApplicationLook(m_app.m_nAppLook);

    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    m_pMdiArea->setDocumentMode(true);
    m_pMdiArea->setTabsClosable(true);
    m_pMdiArea->setTabsMovable(true);
    setCentralWidget(m_pMdiArea);
    m_pWorkDocManager = new CWorkDocManager(this, m_pMdiArea);
    InstallListValueEditor();
    // The work views follow references through the frame's navigation.
    CWorkView::SetShell({
        [](IEditorFrame* pFrame, CMSF_Profile_ItemInfo* pItem) {
            return JumpToReferencedElement(dynamic_cast<CMainFrame*>(pFrame), pItem);
        },
        &CMainFrame::GetReferenceText,
        [](IEditorFrame* pFrame) {
            auto* pMain = dynamic_cast<CMainFrame*>(pFrame);
            if (pMain && pMain->m_wndProfileView)
                pMain->m_wndProfileView->GetTree().setFocus(Qt::OtherFocusReason);
        },
        [](IEditorFrame* pFrame) -> CMSF_Profile_SectionInfo** {
            auto* pMain = dynamic_cast<CMainFrame*>(pFrame);
            return pMain ? &pMain->App().m_pRefCopySection : nullptr;
        },
    });
    InstallTabToolTips();

    // A resource module without the frame's menu or tool bar cannot carry the window.
    if (CreateMenuBar() == -1 || CreateToolBar() == -1 || CreateStatusBar() == -1)
        return -1;
    setDockNestingEnabled(true);
    if (CreateDockingWindows() == -1)
        return -1;

    RemoveExternalToolItems();
    AddPaneItemsToViewMenu();

    setAcceptDrops(true);
    setWindowTitle(m_app.GetMainTitle());
    PlaceWindow();
    // The keyboard focus goes back where it was when a dialog closes.
    qApp->installEventFilter(this);

    // The state of the commands and of the lock keys follows the program
    // while it is idle.
    auto* pIdle = new QTimer(this);
    connect(pIdle, &QTimer::timeout, this, [this] {
        RunGuarded([this] {
            UpdateCommandUI();
            UpdateLockIndicators();
        });
    });
    pIdle->start(250);
    m_pHistoryObserver = std::make_unique<CHistoryObserver>(*this);
    UpdateCommandUI();
    UpdateLockIndicators();
    return 0;
}

// ---- commands ----------------------------------------------------------------

// One action per command id for the whole frame: every menu, the tool bar
// and the keys share it, so one rule sets its state everywhere.
void CMainFrame::CreateCommandActions()
{
    m_pLookGroup = new QActionGroup(this);
    m_pLookGroup->setExclusive(true);
    for (const ST_FRAME_COMMAND& command : kCommands) {
        auto* pAction = new QAction(this);
        pAction->setData(command.id);
        const QString prompt = LoadResourceString(static_cast<unsigned>(command.id));
        pAction->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        pAction->setToolTip(prompt.section(QLatin1Char('\n'), -1));
        pAction->setText(prompt.section(QLatin1Char('\n'), -1));
        pAction->setIcon(CommandIcon(command.id));
        pAction->setIconVisibleInMenu(false);
        if (command.rule == UPDATE_APP_LOOK) {
            pAction->setCheckable(true);
            m_pLookGroup->addAction(pAction);
        } else if (command.rule == UPDATE_TOOLBAR || command.rule == UPDATE_STATUS_BAR) {
            pAction->setCheckable(true);
        }
        const int id = command.id;
        connect(pAction, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(pAction);  // its key works while the window is active
        m_mapCommands.insert(command.id, pAction);
    }
}

QAction* CMainFrame::GetCommandAction(int id) const
{
    return m_mapCommands.value(id);
}

// Menus may be out of date by the time an item is chosen (the idle update
// runs only every quarter second), so the rule is asked again here.
void CMainFrame::OnCommand(int id)
{
    RunGuarded([this, id] {
        const ST_FRAME_COMMAND* pCommand = FindCommand(id);
        if (!pCommand || !IsCommandEnabled(id))
            return;
        if (pCommand->handler)
            pCommand->handler(*this, id);
        UpdateCommandUI();
    });
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    const ST_FRAME_COMMAND* pCommand = FindCommand(id);
    if (!pCommand)
        return false;
    switch (pCommand->rule) {
    case UPDATE_ALWAYS:
    case UPDATE_APP_LOOK:
    case UPDATE_TOOLBAR:
    case UPDATE_STATUS_BAR:
        return true;
    case UPDATE_PROFILE_OPEN:
        return m_app.OnUpdateProfileOpen() != 0;
    case UPDATE_DEVICE_INFO:
        return m_app.OnUpdateDeviceInfoCommands() != 0;
    case UPDATE_UNDO:
    case UPDATE_REDO:
    case UPDATE_EDIT_COPY:
    case UPDATE_EDIT_PASTE:
    case UPDATE_EDIT_DELETE:
    case UPDATE_EDIT_CUT:
    case UPDATE_GO_TO_REFERENCE:
    case UPDATE_COPY_REFERENCE:
    case UPDATE_PASTE_REFERENCE:
        return IsEditCommandEnabled(*this, id);
    }
    return false;
}

void CMainFrame::UpdateCommandUI()
{
    for (const ST_FRAME_COMMAND& command : kCommands) {
        QAction* pAction = m_mapCommands.value(command.id);
        if (!pAction)
            continue;
        pAction->setEnabled(IsCommandEnabled(command.id));
        if (command.rule == UPDATE_APP_LOOK)
            pAction->setChecked(command.id == m_app.m_nAppLook);
        else if (command.rule == UPDATE_TOOLBAR && m_wndToolBar)
            pAction->setChecked(m_wndToolBar->isVisible());
        else if (command.rule == UPDATE_STATUS_BAR && m_wndStatusBar)
            pAction->setChecked(m_wndStatusBar->isVisible());
    }
}

void CMainFrame::UpdateHistoryCommands()
{
    for (const int id : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        if (QAction* pAction = m_mapCommands.value(id))
            pAction->setEnabled(IsCommandEnabled(id));
    }
}

// ---- bars and panes -------------------------------------------------------------

// A menu of the frame uses the frame's action of the id; a popup that routes
// its items elsewhere, or an id the frame does not know, gets its own action.
QAction* CMainFrame::MakeMenuItem(QMenu* pMenu, int id, const QString& text, const std::function<void(int)>& route)
{
    QAction* pAction = route ? nullptr : GetCommandAction(id);
    if (!pAction) {
        pAction = new QAction(pMenu);
        pAction->setData(id);
        const QString prompt = LoadResourceString(static_cast<unsigned>(id));
        pAction->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        connect(pAction, &QAction::triggered, this, [this, id, route] {
            if (route)
                RunGuarded([&] { route(id); });
            else
                OnCommand(id);
        });
    }
    pAction->setText(MenuText(text));
    const QKeySequence key = MenuKey(text);
    if (!key.isEmpty())
        pAction->setShortcut(key);
    pMenu->addAction(pAction);
    return pAction;
}

// Every popup of the frame passes the popup hook and shows the commands'
// current state, asked for just before it opens.
void CMainFrame::HookPopup(QMenu* pMenu)
{
    connect(pMenu, &QMenu::aboutToShow, this, [this, pMenu] {
        RunGuarded([&] {
            OnShowPopupMenu(pMenu);
            UpdateCommandUI();
        });
    });
}

// Builds a menu resource into the menu bar or into a popup. In a popup the
// level-0 row is the resource's title and only its submenu's rows count.
void CMainFrame::BuildMenu(QWidget* pRoot, unsigned resourceId, const std::function<void(int)>& route)
{
    const CResourceModule* pModule = m_app.m_pResourceModule.get();
    const QList<ST_RESOURCE_ENTRY> rows = pModule ? pModule->Resource(RESOURCE_MENU, resourceId) : QList<ST_RESOURCE_ENTRY>();
    auto* pBar = qobject_cast<QMenuBar*>(pRoot);
    std::vector<QMenu*> stack;  // stack[level - 1] holds the rows of that level
    if (!pBar)
        stack.push_back(qobject_cast<QMenu*>(pRoot));
    for (const ST_RESOURCE_ENTRY& row : rows) {
        const size_t depth = static_cast<size_t>(row.level);
        if (pBar && row.level == 0) {
            if (row.id != -1)
                continue;
            QMenu* pMenu = pBar->addMenu(row.text);
            HookPopup(pMenu);
            stack.assign(1, pMenu);
            continue;
        }
        if (!pBar && row.level == 0)
            continue;  // the popup's own title row
        if (depth == 0 || depth > stack.size())
            continue;
        stack.resize(depth);
        QMenu* pParent = stack.back();
        if (row.id == -1) {
            QMenu* pMenu = pParent->addMenu(row.text);
            HookPopup(pMenu);
            stack.push_back(pMenu);
        } else if (row.id == 0) {
            pParent->addSeparator();
        } else {
            MakeMenuItem(pParent, row.id, row.text, route);
        }
    }
}

QMenu* CMainFrame::LoadPopupMenu(unsigned resourceId, QWidget* pParent, const std::function<void(int)>& route)
{
    auto* pMenu = new QMenu(pParent);
    HookPopup(pMenu);
    BuildMenu(pMenu, resourceId, route);
    return pMenu;
}

int CMainFrame::CreateMenuBar()
{
    m_wndMenuBar = menuBar();
    BuildMenu(m_wndMenuBar, IDR_MAINFRAME, {});
    return m_wndMenuBar->actions().isEmpty() ? -1 : 0;
}

// The high-colour flag chooses the tool bar resource; both list the same commands.
int CMainFrame::CreateToolBar()
{
    const CResourceModule* pModule = m_app.m_pResourceModule.get();
    const unsigned resourceId = m_app.m_bHiColorIcons ? IDR_MAINFRAME_256 : IDR_MAINFRAME;
    const QList<ST_RESOURCE_ENTRY> buttons = pModule ? pModule->Resource(RESOURCE_TOOLBAR, resourceId) : QList<ST_RESOURCE_ENTRY>();
    if (buttons.isEmpty())
        return -1;
    m_wndToolBar = new QToolBar(LoadResourceString(IDS_TOOLBAR_STANDARD), this);
    m_wndToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (const ST_RESOURCE_ENTRY& button : buttons) {
        if (button.id == 0)
            m_wndToolBar->addSeparator();
        else if (QAction* pAction = GetCommandAction(button.id))
            m_wndToolBar->addAction(pAction);
    }
    // The customize button closes the bar; it is the bar's own and stays
    // out of the customize dialog's list.
    m_wndToolBar->addSeparator();
    QAction* pCustomize = m_wndToolBar->addAction(LoadResourceString(IDS_TOOLBAR_CUSTOMIZE));
    pCustomize->setData(ID_VIEW_CUSTOMIZE);
    pCustomize->setProperty("customizeButton", true);
    pCustomize->setStatusTip(LoadResourceString(ID_VIEW_CUSTOMIZE).section(QLatin1Char('\n'), 0, 0));
    connect(pCustomize, &QAction::triggered, this, [this] { OnCommand(ID_VIEW_CUSTOMIZE); });
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    return 0;
}

int CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = statusBar();
    // The message pane shows the idle text whenever no prompt covers it.
    m_pIdleLabel = new QLabel(LoadResourceString(IDS_IDLE_MESSAGE), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pIdleLabel, 1);
    const unsigned ids[] = {IDS_INDICATOR_CAPS, IDS_INDICATOR_NUM, IDS_INDICATOR_SCRL};
    for (int i = 0; i < 3; ++i) {
        auto* pIndicator = new QLabel(LoadResourceString(ids[i]), m_wndStatusBar);
        pIndicator->setAlignment(Qt::AlignCenter);
        pIndicator->setMinimumWidth(pIndicator->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        // Off (greyed) until the keyboard says a lock is on.
        pIndicator->setEnabled(false);
        m_wndStatusBar->addPermanentWidget(pIndicator);
        m_arrLockIndicators[i] = pIndicator;
    }
    return 0;
}

void CMainFrame::UpdateLockIndicators()
{
    std::array<bool, 3> states{};
    if (!ReadLockKeyStates(states))
        return;
    for (size_t i = 0; i < states.size(); ++i) {
        if (m_arrLockIndicators[i])
            m_arrLockIndicators[i]->setEnabled(states[i]);
    }
}

// The tree pane at the left, the output pane at the bottom; both may float,
// close and move to any side.
int CMainFrame::CreateDockingWindows()
{
    const QDockWidget::DockWidgetFeatures features =
        QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;

    m_wndProfileView = new CProfileView(this, LoadResourceString(IDS_PROFILE_VIEW), this);
    m_wndProfileView->setProperty("paneId", ID_VIEW_PROFILEVIEW);
    m_wndProfileView->setFeatures(features);
    // The pane's menu is a popup of the frame whose items the pane answers
    // and whose states the pane's rules set.
    m_wndProfileView->m_fnShowContextMenu = [this](const QPoint& point) {
        RunGuarded([&] {
            CProfileView* pPane = m_wndProfileView;
            std::unique_ptr<QMenu> pMenu(
                LoadPopupMenu(IDR_POPUP_EXPLORER, this, [pPane](int id) { pPane->OnCommand(id); }));
            connect(pMenu.get(), &QMenu::aboutToShow, pPane, [pPane, pMenu = pMenu.get()] {
                RunGuarded([&] { pPane->UpdateMenuStates(pMenu); });
            });
            pMenu->exec(point);
        });
    };
    addDockWidget(Qt::LeftDockWidgetArea, m_wndProfileView);

    m_wndOutput = new COutputWnd(this, this);
    if (m_wndOutput->OnCreate() == -1)
        return -1;
    m_wndOutput->setWindowTitle(LoadResourceString(IDS_OUTPUT_WND));
    m_wndOutput->setObjectName(QStringLiteral("OutputWnd"));
    m_wndOutput->setProperty("paneId", ID_VIEW_OUTPUTWND);
    m_wndOutput->setFeatures(features);
    addDockWidget(Qt::BottomDockWidgetArea, m_wndOutput);

    resizeDocks({m_wndProfileView}, {300}, Qt::Horizontal);
    resizeDocks({m_wndOutput}, {150}, Qt::Vertical);
    SetDockingWindowIcons(m_app.m_bHiColorIcons);
    return 0;
}

// The panes can be shown again from the View menu, beside the tool bar's item.
void CMainFrame::AddPaneItemsToViewMenu()
{
    QAction* pToolBarItem = GetCommandAction(ID_VIEW_TOOLBAR);
    if (!pToolBarItem)
        return;
    for (QObject* pObject : pToolBarItem->associatedObjects()) {
        auto* pMenu = qobject_cast<QMenu*>(pObject);
        if (!pMenu)
            continue;
        const QList<QAction*> items = pMenu->actions();
        const qsizetype index = items.indexOf(pToolBarItem);
        QAction* pBefore = index + 1 < items.size() ? items[index + 1] : nullptr;
        for (QDockWidget* pPane : {static_cast<QDockWidget*>(m_wndProfileView), static_cast<QDockWidget*>(m_wndOutput)}) {
            QAction* pItem = pPane->toggleViewAction();
            pItem->setText(pPane->windowTitle());
            pMenu->insertAction(pBefore, pItem);
        }
        return;
    }
}

void CMainFrame::SetDockingWindowIcons(int /*bHiColorIcons*/)
{
    m_wndProfileView->setWindowIcon(style()->standardIcon(QStyle::SP_DirIcon));
    m_wndOutput->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
}

// The context menu of the bars and panes is a popup of the frame too.
QMenu* CMainFrame::createPopupMenu()
{
    QMenu* pMenu = QMainWindow::createPopupMenu();
    if (pMenu)
        HookPopup(pMenu);
    return pMenu;
}

// ---- external tools and add-on entries ----------------------------------------

// At creation the menu loses the items of missing tools, and the submenu
// itself when neither tool is there; a tool that appears later gets no item.
void CMainFrame::RemoveExternalToolItems()
{
    const QString& appPath = m_app.m_clsCommonUtility.m_strAppPath;
    const bool bTool1 = QFileInfo::exists(GetExternalToolPath(ID_EXTERNAL_TOOL_1, appPath));
    const bool bTool2 = QFileInfo::exists(GetExternalToolPath(ID_EXTERNAL_TOOL_2, appPath));
    const QString toolsText = LoadResourceString(IDS_TOOLS_MENU).left(60);
    const QString submenuText = LoadResourceString(IDS_EXTERNAL_TOOLS).left(60);
    for (QAction* pTop : m_wndMenuBar->actions()) {
        QMenu* pTools = pTop->menu();
        if (!pTools || pTop->text().left(60) != toolsText)
            continue;
        for (QAction* pItem : pTools->actions()) {
            if (!pItem->menu() || pItem->text().left(60) != submenuText)
                continue;
            if (!bTool1 && !bTool2) {
                pTools->removeAction(pItem);
            } else {
                if (!bTool1)
                    pItem->menu()->removeAction(GetCommandAction(ID_EXTERNAL_TOOL_1));
                if (!bTool2)
                    pItem->menu()->removeAction(GetCommandAction(ID_EXTERNAL_TOOL_2));
            }
            return;
        }
        return;
    }
}

void CMainFrame::DestroyPopupMenus(const QMenu* pShowing)
{
    // A submenu of a popup that is still open stays until the next popup:
    // deleting it would pull it from under the user.
    QList<QPointer<QMenu>> kept;
    for (const QPointer<QMenu>& pMenu : std::as_const(m_arrPopupMenus)) {
        if (!pMenu)
            continue;
        if (pMenu == pShowing || pMenu->isVisible() || IsShownNow(pMenu->menuAction()))
            kept.append(pMenu);
        else
            delete pMenu.data();
    }
    m_arrPopupMenus = kept;
    QList<QPointer<QAction>> keptItems;
    for (const QPointer<QAction>& pItem : std::as_const(m_arrPopupItems)) {
        if (!pItem)
            continue;
        if (IsShownNow(pItem))
            keptItems.append(pItem);
        else
            delete pItem.data();
    }
    m_arrPopupItems = keptItems;
}

void CMainFrame::RebuildExternalTools(QMenu* pPopup)
{
    const QString submenuText = LoadResourceString(IDS_EXTERNAL_TOOLS).left(60);
    for (QAction* pItem : pPopup->actions()) {
        // The item of the menu resource stays as a hidden place holder, so
        // that every popup finds it again.
        if (!pItem->menu() || m_arrPopupMenus.contains(pItem->menu()) || pItem->text().left(60) != submenuText)
            continue;
        pItem->setVisible(false);
        auto* pTools = new QMenu(LoadResourceString(IDS_EXTERNAL_TOOLS), pPopup);
        HookPopup(pTools);
        m_arrPopupMenus.append(pTools);
        const struct {
            int id;
            unsigned textId;
        } tools[] = {{ID_EXTERNAL_TOOL_1, IDS_EXTERNAL_TOOL_1}, {ID_EXTERNAL_TOOL_2, IDS_EXTERNAL_TOOL_2}};
        for (const auto& tool : tools) {
            if (!QFileInfo::exists(GetExternalToolPath(tool.id, m_app.m_clsCommonUtility.m_strAppPath)))
                continue;
            QAction* pTool = pTools->addAction(LoadResourceString(tool.textId));
            pTool->setData(tool.id);
            pTool->setEnabled(IsCommandEnabled(tool.id));
            const int id = tool.id;
            connect(pTool, &QAction::triggered, this, [this, id] { OnCommand(id); });
        }
        if (!pTools->actions().isEmpty())
            pPopup->insertMenu(pItem, pTools);
        m_wndMenuBar->update();
        return;
    }
}

// The profile-format plug-in's entries, anchored at a command of the popup:
// an entry with command -1 opens a titled submenu that collects the entries
// up to and with the one of command 0 (a separator); any other entry goes
// straight after its anchor.
bool CMainFrame::InsertAddMenuEntries(QMenu* pPopup)
{
    bool bInserted = false;
    QString title;
    bool bTitlePending = false;
    QList<const _ST_CT_ADD_MENU_INFO*> collected;
    for (const _ST_CT_ADD_MENU_INFO& entry : std::as_const(m_app.m_arrAddMenuInfo)) {
        QAction* pAnchor = FindItem(pPopup, entry.nMenuPos);
        if (!pAnchor)
            continue;
        if (entry.nCommandId == -1) {
            title = entry.strCaption;
            bTitlePending = true;
            continue;
        }
        if (bTitlePending) {
            collected.append(&entry);
            if (entry.nCommandId != 0)
                continue;
            auto* pSubmenu = new QMenu(title, pPopup);
            HookPopup(pSubmenu);
            m_arrPopupMenus.append(pSubmenu);
            for (const _ST_CT_ADD_MENU_INFO* pItem : std::as_const(collected)) {
                if (pItem->nCommandId == 0) {
                    pSubmenu->addSeparator();
                    continue;
                }
                QAction* pAction = pSubmenu->addAction(pItem->strCaption);
                pAction->setData(pItem->nCommandId);
                pAction->setEnabled(IsCommandEnabled(pItem->nCommandId));
                const int id = pItem->nCommandId;
                connect(pAction, &QAction::triggered, this, [this, id] { OnCommand(id); });
            }
            InsertAfter(pPopup, pAnchor, pSubmenu->menuAction());
            title.clear();
            bTitlePending = false;
            collected.clear();
            bInserted = true;
            continue;
        }
        auto* pAction = new QAction(entry.strCaption, pPopup);
        pAction->setData(entry.nCommandId);
        pAction->setEnabled(IsCommandEnabled(entry.nCommandId));
        const int id = entry.nCommandId;
        connect(pAction, &QAction::triggered, this, [this, id] { OnCommand(id); });
        InsertAfter(pPopup, pAnchor, pAction);
        m_arrPopupItems.append(pAction);
        bInserted = true;
    }
    return bInserted;
}

// Popups are rebuilt each time they open, so that tools and plug-in entries
// reflect this moment: what the last popup got is taken out first.
bool CMainFrame::OnShowPopupMenu(QMenu* pPopup)
{
    if (!pPopup)
        return false;
    DestroyPopupMenus(pPopup);
    RebuildExternalTools(pPopup);
    UpdateRecentFileMenu(pPopup);
    if (InsertAddMenuEntries(pPopup))
        m_wndMenuBar->update();
    return true;
}

// ---- looks, drops, dialogs, tabs ------------------------------------------------

// The look belongs to the whole application and is kept for the next start.
void CMainFrame::OnApplicationLook(int id)
{
    if (!IsApplicationLook(id))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_app.m_nAppLook = id;
    ApplyApplicationLook(id);
    QMainWindow::DockOptions options = QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks;
    if (id >= ID_VIEW_APPLOOK_OFF_2003)
        options |= QMainWindow::AnimatedDocks;
    setDockOptions(options);
    update();
    m_app.WriteProfileInt(QStringLiteral("ApplicationLook"), id);
    UpdateCommandUI();
    QGuiApplication::restoreOverrideCursor();
}

// Files dropped from the desktop open like the open command's choice;
// anything else is refused with the path.
int CMainFrame::OnDropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return -1;
    const QString& path = paths.first();
    // A name without "." is compared as a whole.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? path : path.mid(dot + 1);
    const CCommonUtility& utility = m_app.m_clsCommonUtility;
    // Before the plug-ins gave their extensions an empty one matches nothing.
    auto same = [&](const QString& known) {
        return !known.isEmpty() && extension.compare(known, Qt::CaseInsensitive) == 0;
    };
    const bool bAccepted = same(utility.m_strProjectExt) || same(utility.m_strProfileExt)
        || ((same(QStringLiteral("hwlp")) || same(QStringLiteral("hwlproj"))) && utility.GetDeviceModelKind() == DEVICEMODELKIND_HWL);
    if (!bAccepted) {
        ShowMessage({path}, IDS_DROP_REFUSED, MB_ICONINFORMATION);
        return 0;
    }
    if (m_app.SaveModifiedPrompt() != 1)
        m_app.OpenProfileFile(path);
    return 1;
}

// Only file drags are taken; which file opens is decided on the drop.
void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (pEvent->mimeData()->hasUrls())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    RunGuarded([&] {
        QStringList paths;
        for (const QUrl& url : pEvent->mimeData()->urls()) {
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        }
        if (OnDropFiles(paths) != -1)
            pEvent->acceptProposedAction();
    });
}

void CMainFrame::OnWindowManager()
{
    CWindowManagerDlg dialog(m_pMdiArea, m_app.m_pResourceModule.get(), this);
    dialog.exec();
}

void CMainFrame::OnViewCustomize()
{
    if (!m_pCustomizeDialog) {
        m_pCustomizeDialog = new CCustomizeDlg(m_wndToolBar, m_app.m_pResourceModule.get(), this);
        m_pCustomizeDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_pCustomizeDialog->show();
    m_pCustomizeDialog->raise();
}

// The document tabs ask the frame for their tool tips.
void CMainFrame::InstallTabToolTips()
{
    m_pTabBar = m_pMdiArea->findChild<QTabBar*>();
    if (m_pTabBar)
        m_pTabBar->installEventFilter(this);
}

QMdiSubWindow* CMainFrame::GetTabWindow(int index) const
{
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    return index >= 0 && index < windows.size() ? windows[index] : nullptr;
}

CMSF_Profile_PartInfo* CMainFrame::GetPartOfFrame(QMdiSubWindow* pWindow) const
{
    return m_pWorkDocManager ? m_pWorkDocManager->GetPartOfFrame(pWindow) : nullptr;
}

int CMainFrame::OnGetTabToolTip(QMdiSubWindow* pWindow, QString& text) const
{
    if (!pWindow)
        return 1;
    const CMSF_Profile_PartInfo* pPart = GetPartOfFrame(pWindow);
    if (!pPart)
        return 1;
    const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
    text = BoundedDisplayText(sectionLabel) + QStringLiteral("::") + BoundedDisplayText(pPart->m_strLabel);
    return 0;
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    // A key is offered to the focus before it is matched against the
    // shortcuts: Undo and Redo take the state of this moment (a cell opened
    // or closed since the idle refresh changes it without a word).
    if (type == QEvent::ShortcutOverride) {
        RunGuarded([this] { UpdateHistoryCommands(); });
        return false;
    }
    if ((type == QEvent::Show || type == QEvent::Hide) && pWatched->isWidgetType()
        && static_cast<QWidget*>(pWatched)->isWindow() && qobject_cast<QDialog*>(pWatched)) {
        RunGuarded([&] {
            if (type == QEvent::Show)
                OnDialogShown(pWatched);
            else
                OnDialogHidden(pWatched);
        });
        return false;
    }
    if (pWatched == m_pTabBar && pEvent->type() == QEvent::ToolTip) {
        bool bHandled = false;
        RunGuarded([&] {
            auto* pHelp = static_cast<QHelpEvent*>(pEvent);
            QString text;
            if (OnGetTabToolTip(GetTabWindow(m_pTabBar->tabAt(pHelp->pos())), text) == 0) {
                QToolTip::showText(pHelp->globalPos(), text, m_pTabBar);
                bHandled = true;
            }
        });
        return bHandled;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

// ---- closing ----------------------------------------------------------------------

// The orderly close: the save prompt may keep the window open; otherwise
// the profile, the popups' submenus and the settings go before the window,
// and the plug-in libraries after it.
void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    bool bClose = false;
    RunGuarded([&] {
        if (m_app.SaveModifiedPrompt() == 1)
            return;
        m_app.CloseCurrentProfile();
        DestroyPopupMenus(nullptr);
        m_app.m_clsCommonUtility.FreeSettings();
        bClose = true;
    });
    if (!bClose) {
        pEvent->ignore();
        return;
    }
    // The size is kept for the next start.
    const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
    m_app.WriteProfileInt(QStringLiteral("WindowWidth"), size.width());
    m_app.WriteProfileInt(QStringLiteral("WindowHeight"), size.height());
    QMainWindow::closeEvent(pEvent);
    RunGuarded([this] { m_app.UnloadPlugins(); });
}

// ---- what the editor asks of the frame ---------------------------------------------
// The work views are the work-document manager's; the profile tree and the
// navigation arrive with their own parts of the program, and until then
// these are the places they plug into.

void CMainFrame::ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill)
{
    if (m_pWorkDocManager)
        m_pWorkDocManager->ActivateDocumentView(pPart, bRefill);
}

void CMainFrame::RefreshProfileRoot()
{
    if (m_wndProfileView)
        m_wndProfileView->OnProfileRefreshRoot();
}

void CMainFrame::RememberSelection(const void* pNode)
{
    if (m_wndProfileView)
        m_wndProfileView->RememberSelection(pNode);
}

void CMainFrame::RememberNeighbourSelection(const void* pNode)
{
    if (m_wndProfileView)
        m_wndProfileView->RememberNeighbourSelection(pNode);
}

void CMainFrame::RebuildProfileTree()
{
    if (m_wndProfileView)
        m_wndProfileView->RebuildProfileTree();
}

void CMainFrame::HoldTreeRebuilds()
{
    if (m_wndProfileView)
        m_wndProfileView->HoldRebuilds();
}

void CMainFrame::ReleaseTreeRebuilds()
{
    if (m_wndProfileView)
        m_wndProfileView->ReleaseRebuilds();
}

void CMainFrame::ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection)
{
    if (m_wndProfileView)
        m_wndProfileView->ExpandSectionNode(pSection, bSection);
}

int CMainFrame::CheckNodeName(const QString& label, const void* parent, int kind)
{
    return m_app.m_clsCommonUtility.CheckNodeName(label, parent, kind);
}

CMSF_Profile_ProfileData* CMainFrame::GetCurrentProfile()
{
    return m_app.m_clsCommonUtility.m_pProfile;
}

CCommonUtility* CMainFrame::GetCommonUtility()
{
    return &m_app.m_clsCommonUtility;
}

void CMainFrame::CloseDocumentView(CMSF_Profile_PartInfo* pPart)
{
    if (m_pWorkDocManager)
        m_pWorkDocManager->CloseDocumentView(pPart);
}

void CMainFrame::ReopenPartView(CMSF_Profile_PartInfo* pPart)
{
    if (m_pWorkDocManager)
        m_pWorkDocManager->ReopenPartView(pPart);
}

void CMainFrame::RetitlePartView(const QString& sectionLabel, const QString& partLabel)
{
    if (m_pWorkDocManager)
        m_pWorkDocManager->RetitlePartView(sectionLabel, partLabel);
}

ICellPasteView* CMainFrame::FindDocumentView(const QString& sectionLabel, const QString& partLabel)
{
    return m_pWorkDocManager ? m_pWorkDocManager->FindDocumentView(sectionLabel, partLabel) : nullptr;
}

void CMainFrame::CloseSectionViews(CMSF_Profile_SectionInfo* pSection)
{
    CloseSectionPartViews(pSection);
}

void CMainFrame::CloseSectionPartViews(CMSF_Profile_SectionInfo* pSection)
{
    if (!pSection)
        return;
    CMSF_Profile_PartArray parts;
    pSection->GetParts(parts);
    for (CMSF_Profile_PartInfo* pPart : parts)
        CloseDocumentView(pPart);
}

// ---- context menus, recent files, window size, focus ----------------------------------

void CMainFrame::RegisterContextMenu(const QString& name, unsigned resourceId)
{
    m_mapContextMenus.insert(name, resourceId);
}

QMenu* CMainFrame::LoadContextMenu(const QString& name, QWidget* pParent, const std::function<void(int)>& route)
{
    const auto found = m_mapContextMenus.constFind(name);
    return found == m_mapContextMenus.constEnd() ? nullptr : LoadPopupMenu(found.value(), pParent, route);
}

// The place holder stands, disabled, for an empty list; otherwise the
// entries, numbered from 1, take its place.
void CMainFrame::UpdateRecentFileMenu(QMenu* pPopup)
{
    // Only the popup that holds the place holder (or the entries put there
    // last time) is touched.
    if (!FindItem(pPopup, ID_FILE_MRU_FILE1))
        return;
    // The first entry carries the place holder's id and stands before it:
    // the entries of the last opening go before the place holder is looked for.
    for (const QPointer<QAction>& pItem : std::as_const(m_arrRecentItems))
        delete pItem.data();
    m_arrRecentItems.clear();
    QAction* pPlaceHolder = FindItem(pPopup, ID_FILE_MRU_FILE1);
    if (!pPlaceHolder)
        return;
    const QStringList files = m_app.GetRecentFileList();
    pPlaceHolder->setVisible(files.isEmpty());
    pPlaceHolder->setEnabled(false);
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString shown = files[i];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* pItem = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), pPopup);
        pItem->setData(int(ID_FILE_MRU_FILE1 + i));
        const int index = int(i);
        connect(pItem, &QAction::triggered, this, [this, index] {
            RunGuarded([&] {
                m_app.OnOpenRecentFile(index);
                UpdateCommandUI();
            });
        });
        pPopup->insertAction(pPlaceHolder, pItem);
        m_arrRecentItems.append(pItem);
    }
}

void CMainFrame::PlaceWindow()
{
    const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    // Before the window is shown its border is not known: room is left for
    // a title bar and the edges.
    const QSize room = pScreen ? (pScreen->availableGeometry().size() - QSize(16, 48)).expandedTo(QSize(320, 240))
                               : QSize(1100, 720);
    const QSize saved(m_app.GetProfileInt(QStringLiteral("WindowWidth"), 0),
                      m_app.GetProfileInt(QStringLiteral("WindowHeight"), 0));
    if (saved.width() > 0 && saved.height() > 0 && saved.width() <= room.width() && saved.height() <= room.height())
        resize(saved);
    else
        resize(QSize(1100, 720).boundedTo(room));
    if (pScreen && !pScreen->availableGeometry().contains(geometry().topLeft()))
        move(pScreen->availableGeometry().topLeft());
}

void CMainFrame::OnDialogShown(QObject* pDialog)
{
    QWidget* pFocus = QApplication::focusWidget();
    m_mapDialogFocus.insert(pDialog, pFocus && pFocus->window() == this ? pFocus : nullptr);
}

// Where no window manager hands the activation back, the frame takes it
// itself. A dialog that moved the focus on purpose (a jump to another view)
// left it in the frame's own focus record, which wins.
void CMainFrame::OnDialogHidden(QObject* pDialog)
{
    const auto found = m_mapDialogFocus.find(pDialog);
    if (found == m_mapDialogFocus.end())
        return;
    const QPointer<QWidget> pBefore = found.value();
    m_mapDialogFocus.erase(found);
    QTimer::singleShot(0, this, [this, pBefore] {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || !isVisible())
            return;
        activateWindow();
        QWidget* pTarget = focusWidget();
        if (!pTarget || !pTarget->isVisible())
            pTarget = pBefore;
        if (pTarget && pTarget->isVisible() && pTarget->window() == this)
            pTarget->setFocus(Qt::ActiveWindowFocusReason);
    });
}

// Tab and Shift+Tab go round the tree, the active work view and the output
// list; the document tabs and the views behind them are left alone.
// Inside a grid Tab moves between cells before it comes here.
bool CMainFrame::focusNextPrevChild(bool bNext)
{
    QList<QWidget*> stops;
    if (m_wndProfileView && m_wndProfileView->isVisible())
        stops.append(&m_wndProfileView->GetTree());
    if (CWorkView* pView = m_pWorkDocManager ? m_pWorkDocManager->GetActiveView() : nullptr)
        stops.append(&pView->m_grid);
    if (m_wndOutput && m_wndOutput->isVisible())
        stops.append(m_wndOutput->m_wndOutputList);
    QWidget* pFocus = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < stops.size() && pFocus; ++i) {
        if (stops[i] == pFocus || stops[i]->isAncestorOf(pFocus))
            current = i;
    }
    if (current < 0 || stops.size() < 2)
        return QMainWindow::focusNextPrevChild(bNext);
    const qsizetype next = (current + (bNext ? 1 : stops.size() - 1)) % stops.size();
    stops[next]->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

#pragma once
// The one top-level window of the editor: menu, tool and status bar, the
// profile tree pane at the left, the output pane at the bottom and the tabbed
// area of the work views. Every command is a QAction carrying its fixed id
// (QAction::data); one rule per command decides whether it is enabled.

#include "editor/EditorFrame.h"
#include "editor/ProfileView.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class CMSF_Profile_ItemInfo;
class Observer;
class CTalliskerApp;
class COutputWnd;
class CWorkDocManager;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;

class CMainFrame : public QMainWindow, public IEditorFrame
{
    Q_OBJECT

public:
    explicit CMainFrame(CTalliskerApp& app);
    ~CMainFrame() override;

    // Builds bars, panes and commands; -1 when a part cannot be built.
    int OnCreate();

    CTalliskerApp& App() const { return m_app; }

    // ---- commands --------------------------------------------------------
    // The frame's action of a command id; null for an id it does not know.
    QAction* GetCommandAction(int id) const;
    // Runs a command if its rule enables it now.
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;
    // Brings the enabled and checked state of every action up to date.
    void UpdateCommandUI();
    // Brings Undo and Redo up to date with the history and the cell being
    // edited. It runs whenever the history changes and before a key is
    // matched against the shortcuts, so a key right after an edit finds
    // them as the history stands.
    void UpdateHistoryCommands();
    // A popup menu of the resource module. Its items route to `route`, or to
    // the frame's commands when none is given; showing it passes
    // OnShowPopupMenu. The caller owns the menu.
    QMenu* LoadPopupMenu(unsigned resourceId, QWidget* pParent, const std::function<void(int)>& route = {});
    // Runs before any popup of the frame is shown: the external-tools
    // submenu and the profile-format plug-in's add-on entries.
    bool OnShowPopupMenu(QMenu* pPopup);

    void OnApplicationLook(int id);
    // The first path is opened when its extension is one the program opens;
    // 1 accepted, 0 refused (message 62080), -1 nothing dropped.
    int OnDropFiles(const QStringList& paths);
    void OnWindowManager();
    void OnViewCustomize();
    // 0 and the text "section::part" for the tab of a part's work view, 1
    // for a window that shows no part.
    int OnGetTabToolTip(QMdiSubWindow* pWindow, QString& text) const;
    void CloseSectionPartViews(CMSF_Profile_SectionInfo* pSection);

    // Context menus the panes open by name.
    void RegisterContextMenu(const QString& name, unsigned resourceId);
    // The registered menu of that name, built as LoadPopupMenu builds it;
    // null for a name not registered. The caller owns the menu.
    QMenu* LoadContextMenu(const QString& name, QWidget* pParent, const std::function<void(int)>& route = {});
    // Puts the recent files in place of the File menu's place holder.
    void UpdateRecentFileMenu(QMenu* pPopup);
    // The CAP, NUM and SCRL panes follow the keyboard where the platform
    // tells the lock keys' state; elsewhere they stay off.
    void UpdateLockIndicators();
    // The first size, within the screen's available area; the size kept
    // from the last run when it fits there.
    void PlaceWindow();

    // Goes to the place a check message names (ReferenceNavigation.cpp).
    static void JumpToMessageLocation(CMainFrame* pFrame, const QString& sectionName, const QString& partName,
                                      int row, int itemType);
    // Goes to the target of a reference item; 0 when a message was shown instead.
    static int JumpToReferencedElement(CMainFrame* pFrame, CMSF_Profile_ItemInfo* pItem);
    // The display text of the item's target; the item's own value text when
    // it leads nowhere.
    static QString GetReferenceText(CMSF_Profile_ItemInfo* pItem);

    // ---- what the editor asks of the frame --------------------------------
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override;
    void RefreshProfileRoot() override;
    CMSF_Profile_ProfileData* GetCurrentProfile() override;
    CCommonUtility* GetCommonUtility() override;
    void CloseDocumentView(CMSF_Profile_PartInfo* pPart) override;
    void CloseSectionViews(CMSF_Profile_SectionInfo* pSection) override;
    void ReopenPartView(CMSF_Profile_PartInfo* pPart) override;
    void RetitlePartView(const QString& sectionLabel, const QString& partLabel) override;
    ICellPasteView* FindDocumentView(const QString& sectionLabel, const QString& partLabel) override;
    // The tree half: the tree pane answers.
    CProfileView* GetProfileView() const { return m_wndProfileView; }
    void RememberSelection(const void* pNode) override;
    void RememberNeighbourSelection(const void* pNode) override;
    void RebuildProfileTree() override;
    void HoldTreeRebuilds() override;
    void ReleaseTreeRebuilds() override;
    void ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection) override;
    int CheckNodeName(const QString& label, const void* parent, int kind) override;

    QMenuBar* m_wndMenuBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    CProfileView* m_wndProfileView = nullptr;
    COutputWnd* m_wndOutput = nullptr;
    // Built for the popup shown last; a popup deleted since takes its own along.
    QList<QPointer<QMenu>> m_arrPopupMenus;
    CWorkDocManager* m_pWorkDocManager = nullptr;
    QMdiArea* m_pMdiArea = nullptr;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    QMenu* createPopupMenu() override;
    bool focusNextPrevChild(bool bNext) override;

private:
    void CreateCommandActions();
    int CreateMenuBar();
    int CreateToolBar();
    int CreateStatusBar();
    int CreateDockingWindows();
    void SetDockingWindowIcons(int bHiColorIcons);
    void RemoveExternalToolItems();
    void BuildMenu(QWidget* pRoot, unsigned resourceId, const std::function<void(int)>& route);
    QAction* MakeMenuItem(QMenu* pMenu, int id, const QString& text, const std::function<void(int)>& route);
    void HookPopup(QMenu* pMenu);
    void DestroyPopupMenus(const QMenu* pShowing);
    void RebuildExternalTools(QMenu* pPopup);
    bool InsertAddMenuEntries(QMenu* pPopup);
    void InstallTabToolTips();
    void AddPaneItemsToViewMenu();
    void OnDialogShown(QObject* pDialog);
    void OnDialogHidden(QObject* pDialog);
    QMdiSubWindow* GetTabWindow(int index) const;
    // The part a work view's window shows; null for any other window.
    CMSF_Profile_PartInfo* GetPartOfFrame(QMdiSubWindow* pWindow) const;

    CTalliskerApp& m_app;
    QHash<int, QAction*> m_mapCommands;
    // Hears the command manager's history change while the frame lives.
    std::unique_ptr<Observer> m_pHistoryObserver;
    QActionGroup* m_pLookGroup = nullptr;
    QList<QPointer<QAction>> m_arrPopupItems;  // add-on items put straight into a popup
    QPointer<QTabBar> m_pTabBar;
    QPointer<QDialog> m_pCustomizeDialog;
    QLabel* m_pIdleLabel = nullptr;
    QLabel* m_arrLockIndicators[3] = {};
    QHash<QString, unsigned> m_mapContextMenus;
    QList<QPointer<QAction>> m_arrRecentItems;
    // The widget that had the keyboard focus when each open dialog came up.
    QHash<QObject*, QPointer<QWidget>> m_mapDialogFocus;
};

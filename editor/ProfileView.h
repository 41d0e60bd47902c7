#pragma once
// The tree pane at the left of the main window: the current profile as a
// tree of section-type groups, sections and parts, rebuilt from the model
// after every structural change. Expansion lives in the model and the node
// to select survives a rebuild by its text and its parent's text. Return or
// a double-click on a part opens its work view. The pane also answers its
// context menu and the Edit menu's tree half: the node clipboard, which
// refers to a model node it never owns, deleting nodes with a question, and
// copying a type reference.

#include "editor/ProfileTree.h"

#include <QDockWidget>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CCommonUtility;
class IEditorFrame;
class QAction;
class QFrame;
class QMenu;

// Node texts: "label (comment) [type]", the comment cut short when the
// three together would exceed what the tree shows.
QString ProfileNodeLabel(const CMSF_Profile_SectionInfo* pSection);
QString ProfileNodeLabel(const CMSF_Profile_PartInfo* pPart);
// The same rule on the three pieces.
QString ProfileNodeLabel(const QString& label, const QString& comment, const QString& typeName);

// Image of a part's node for the section type it lies in; -1: the part has no node.
int PartImageIndex(quint32 dwSectionType, quint32 dwPartType);

// 1 when a copied part of the type may be pasted into a section of the type.
int CanPastePartInto(quint32 dwPartType, quint32 dwSectionType);

class CProfileView : public QDockWidget
{
    Q_OBJECT

public:
    // Images of the tree's nodes (4 is not used).
    enum : int {
        IMAGE_ROOT = 0,
        IMAGE_SECTION = 1,
        IMAGE_GROUP = 2,
        IMAGE_PART = 3,
        IMAGE_OTHER_PART = 5,
    };
    // Control id of the tree, and the pane's own id.
    static constexpr int TREE_CONTROL_ID = 2;
    static constexpr int PANE_ID = 134;

    CProfileView(IEditorFrame* pFrame, const QString& title, QWidget* pParent = nullptr);
    ~CProfileView() override;

    CProfileTree& GetTree() { return m_wndProfileTree; }

    // ---- what the commands and the frame ask of the tree ------------------
    // While rebuilds are held, a rebuild asked for is done once, when the
    // last hold is released.
    void RebuildProfileTree();
    void HoldRebuilds();
    void ReleaseRebuilds();
    void RememberSelection(const void* pNode);
    // The next sibling of the node's item, else the previous one, else its
    // parent; a group keeps the remembered selection as it is.
    void RememberNeighbourSelection(const void* pNode);
    void ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection);
    void SelectPartNode(CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pPart);
    QString BuildRootText() const;
    // Sets the root's text again; the members it shows may have changed.
    int OnProfileRefreshRoot();
    // Forgets the node to select (the profile was closed).
    void ClearSelectionMemory();

    // Return or a double-click: opens the selected part's work view, or
    // toggles any other node.
    void OpenSelectedNode();

    // ---- the pane's commands ---------------------------------------------
    // Each Can operation answers 1 when its action is possible now, else 0.
    // The Edit menu calls an action only after its Can operation said 1.
    int CanCopyNode();
    void CopyNode();
    int CanPasteNode();
    void PasteNode();
    // Also enables or disables the update object, when one is given.
    int CanDeleteNode(QAction* pUpdate = nullptr);
    void DeleteNode();
    int CanCopyTypeReference();
    void CopyTypeReference();
    // The commands of the context menu (new section, new part, properties,
    // the node clipboard, copy type reference, sorting and the rest).
    void OnCommand(int id);
    // The state of a command of the context menu; false for an id the pane
    // does not answer. pChecked may be null.
    bool GetCommandState(int id, bool* pEnabled, bool* pChecked);
    // Sets every entry of a popup that the pane answers.
    void UpdateMenuStates(QMenu* pMenu);
    // Empties the node clipboard (the profile goes, or its node left the model).
    void ClearCopyNode();
    // The selected section or part of the current profile; null for the
    // root, a group, nothing selected, or items of a closed profile.
    CProfileNodeRef GetSelectedNode() const;

    // Shows the pane's context menu at a global position; set by the frame,
    // which owns the menus.
    std::function<void(const QPoint&)> m_fnShowContextMenu;

    CProfileTree m_wndProfileTree;
    QList<QIcon> m_ProfileViewImages;
    int m_nCurrSort = 145;
    QTreeWidgetItem* m_hCopyItem = nullptr;
    // The node clipboard: the copied section or part, known by its serial.
    CHeldProfileNode m_pCopyNode;
    QString m_strSelText;
    QTreeWidgetItem* m_hSelectAfterRebuild = nullptr;
    QString m_strSelParentText;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SaveExpandState();
    // Does a held rebuild now, for a request that reads the tree's items.
    void RebuildIfPending();
    QTreeWidgetItem* InsertSectionNode(QTreeWidgetItem* pGroup, CMSF_Profile_SectionInfo* pSection);
    void InsertPartNode(QTreeWidgetItem* pSectionItem, CMSF_Profile_PartInfo* pPart);
    void MatchSelection(QTreeWidgetItem* pItem);
    // The copied node when the profile still holds it, renamed or moved
    // since or not (a node freed since is never read, and a later node at its
    // address is not taken for it); otherwise the clipboard is emptied and
    // the result is null.
    CProfileNodeRef ValidCopyNode();
    CCommonUtility* Utility() const;
    void OnContextMenu(const QPoint& viewportPoint, bool bFromMouse);
    CMSF_Profile_ProfileData* Profile() const;

    IEditorFrame* m_pFrame = nullptr;
    // Holds the tree 1 pixel inside its border; a child of the pane.
    QFrame* m_pTreeFrame = nullptr;
    int m_nRebuildHolds = 0;
    bool m_bRebuildPending = false;
    // Sections asked open while rebuilds are held: the held rebuild opens them.
    QList<CMSF_Profile_SectionInfo*> m_expandAtRebuild;
};

#pragma once
// The tree pane at the left of the main window: the current profile as a
// tree of section-type groups, sections and parts, rebuilt from the model
// after every structural change. Expansion lives in the model and the node
// to select survives a rebuild by its text and its parent's text. Return or
// a double-click on a part opens its work view.

#include "editor/ProfileTree.h"

#include <QDockWidget>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class IEditorFrame;
class QFrame;

// Node texts: "label (comment) [type]", the comment cut short when the
// three together would exceed what the tree shows.
QString ProfileNodeLabel(const CMSF_Profile_SectionInfo* pSection);
QString ProfileNodeLabel(const CMSF_Profile_PartInfo* pPart);
// The same rule on the three pieces.
QString ProfileNodeLabel(const QString& label, const QString& comment, const QString& typeName);

// Image of a part's node for the section type it lies in; -1: the part has no node.
int PartImageIndex(quint32 dwSectionType, quint32 dwPartType);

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
    void RebuildProfileTree();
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

    // Shows the pane's context menu at a global position; set by the frame,
    // which owns the menus.
    std::function<void(const QPoint&)> m_fnShowContextMenu;

    CProfileTree m_wndProfileTree;
    QList<QIcon> m_ProfileViewImages;
    int m_nCurrSort = 145;
    QTreeWidgetItem* m_hCopyItem = nullptr;
    void* m_pCopyNode = nullptr;
    QString m_strSelText;
    QTreeWidgetItem* m_hSelectAfterRebuild = nullptr;
    QString m_strSelParentText;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SaveExpandState();
    QTreeWidgetItem* InsertSectionNode(QTreeWidgetItem* pGroup, CMSF_Profile_SectionInfo* pSection);
    void InsertPartNode(QTreeWidgetItem* pSectionItem, CMSF_Profile_PartInfo* pPart);
    void MatchSelection(QTreeWidgetItem* pItem);
    void OnContextMenu(const QPoint& viewportPoint, bool bFromMouse);
    CMSF_Profile_ProfileData* Profile() const;

    IEditorFrame* m_pFrame = nullptr;
    // Holds the tree 1 pixel inside its border; a child of the pane.
    QFrame* m_pTreeFrame = nullptr;
};

#pragma once
// What the edit commands ask of the main window after they changed the
// profile. The main frame implements it; a command given no frame changes the
// model, refreshes nothing and reports failure.

#include <QString>

#include <utility>

class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;
class CMSF_Profile_ProfileData;
class CCommonUtility;
class ICellPasteView;

class IEditorFrame
{
public:
    virtual ~IEditorFrame() = default;
    // Activates the part's work view (opening one when none is open) and
    // refills its grid when bRefill is set.
    virtual void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) = 0;
    // Has the tree pane rebuild the caption of the profile node.
    virtual void RefreshProfileRoot() = 0;

    // The operations below do nothing unless the frame overrides them, so a
    // frame that only shows parts needs to implement none of them.

    // The profile open in the program; null when none.
    virtual CMSF_Profile_ProfileData* GetCurrentProfile() { return nullptr; }
    // The program's service object, which holds the loaded plug-ins; null when none.
    virtual CCommonUtility* GetCommonUtility() { return nullptr; }
    // Closes the part's work view, when one is open.
    virtual void CloseDocumentView(CMSF_Profile_PartInfo* /*pPart*/) {}
    // Closes the work views of every part of the section.
    virtual void CloseSectionViews(CMSF_Profile_SectionInfo* /*pSection*/) {}
    // The tree selects this section or part after its next rebuild.
    virtual void RememberSelection(const void* /*pNode*/) {}
    // The tree selects the next sibling of the node's item after its next
    // rebuild, else the previous one, else the parent; a group parent keeps
    // the remembered selection. Called while the tree still shows the node.
    virtual void RememberNeighbourSelection(const void* /*pNode*/) {}
    // Rebuilds the tree from the profile; while rebuilds are held, once
    // when the last hold is released.
    virtual void RebuildProfileTree() {}
    // Holds and releases the tree's rebuilds (see CTreeRebuildBatch); holds nest.
    virtual void HoldTreeRebuilds() {}
    virtual void ReleaseTreeRebuilds() {}
    // bSection set: opens the section's node; clear: the group of its type.
    virtual void ExpandSectionNode(CMSF_Profile_SectionInfo* /*pSection*/, int /*bSection*/) {}
    // 0 when the label is free among the parent's (a profile's or a section's)
    // nodes and well formed; see CCommonUtility::CheckNodeName.
    virtual int CheckNodeName(const QString& /*label*/, const void* /*parent*/, int /*kind*/) { return 0; }
    // Closes and reopens the part's work view, when one is open, so that its
    // columns are laid out again.
    virtual void ReopenPartView(CMSF_Profile_PartInfo* /*pPart*/) {}
    // Titles every open work view of the part so labelled with the part label.
    virtual void RetitlePartView(const QString& /*sectionLabel*/, const QString& /*partLabel*/) {}
    // The open work view of the part so labelled (exact comparison),
    // activated; null when none is open.
    virtual ICellPasteView* FindDocumentView(const QString& /*sectionLabel*/, const QString& /*partLabel*/)
    {
        return nullptr;
    }
    // 1 when a part of the section already has the second label.
    virtual int IsLabel2Used(const CMSF_Profile_SectionInfo* /*pSection*/, const QString& /*label2*/) { return 0; }
};

// Holds the frame's tree rebuilds for the length of a scope that runs many
// commands (each added part asks for a rebuild), so that the tree is built
// once at its end, with the selection and the expansion the commands asked
// for. Each command stays a step of its own in the history.
class CTreeRebuildBatch
{
public:
    explicit CTreeRebuildBatch(IEditorFrame* pFrame) : m_pFrame(pFrame)
    {
        if (m_pFrame)
            m_pFrame->HoldTreeRebuilds();
    }
    ~CTreeRebuildBatch() { End(); }
    CTreeRebuildBatch(const CTreeRebuildBatch&) = delete;
    CTreeRebuildBatch& operator=(const CTreeRebuildBatch&) = delete;

    // Releases the hold before the scope ends (the tree is then rebuilt if
    // a command asked for it); the end of the scope then does nothing.
    void End()
    {
        if (IEditorFrame* pFrame = std::exchange(m_pFrame, nullptr))
            pFrame->ReleaseTreeRebuilds();
    }

private:
    IEditorFrame* m_pFrame;
};

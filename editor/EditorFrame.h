#pragma once
// What the edit commands ask of the main window after they changed the
// profile. The main frame implements it; a command given no frame changes the
// model, refreshes nothing and reports failure.

#include <QString>

#include <utility>
#include <vector>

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

// The main frame as a write made on copies, or run only to be judged, must
// leave it: it answers what the frame is asked, but closes, selects, opens
// and rebuilds nothing, so no view the user has open goes and the tree stays
// as it is. The sections asked open and the node last asked to be selected
// are kept, for a write taken in to pass on (PassOn).
class CQuietEditorFrame final : public IEditorFrame
{
public:
    explicit CQuietEditorFrame(IEditorFrame* pFrame) : m_pFrame(pFrame) {}
    void ActivateDocumentView(CMSF_Profile_PartInfo* /*pPart*/, int /*bRefill*/) override {}
    void RefreshProfileRoot() override {}
    CMSF_Profile_ProfileData* GetCurrentProfile() override
    {
        return m_pFrame ? m_pFrame->GetCurrentProfile() : nullptr;
    }
    CCommonUtility* GetCommonUtility() override { return m_pFrame ? m_pFrame->GetCommonUtility() : nullptr; }
    int CheckNodeName(const QString& label, const void* parent, int kind) override
    {
        return m_pFrame ? m_pFrame->CheckNodeName(label, parent, kind) : 0;
    }
    int IsLabel2Used(const CMSF_Profile_SectionInfo* pSection, const QString& label2) override
    {
        return m_pFrame ? m_pFrame->IsLabel2Used(pSection, label2) : 0;
    }
    void RememberSelection(const void* pNode) override { m_pSelection = pNode; }
    void ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection) override
    {
        if (pSection)
            m_opened.emplace_back(pSection, bSection);
    }

    // Asks the frame to open the sections asked open (each through
    // fnSection, which gives the section of the profile a copy stands for)
    // and to select the node last asked for, where fnIsShown says the
    // profile holds it.
    template <class SectionOf, class IsShown>
    void PassOn(SectionOf fnSection, IsShown fnIsShown) const
    {
        if (!m_pFrame)
            return;
        for (const auto& [pSection, bSection] : m_opened)
            m_pFrame->ExpandSectionNode(fnSection(pSection), bSection);
        if (m_pSelection && fnIsShown(m_pSelection))
            m_pFrame->RememberSelection(m_pSelection);
    }

private:
    IEditorFrame* m_pFrame;
    std::vector<std::pair<CMSF_Profile_SectionInfo*, int>> m_opened;
    const void* m_pSelection = nullptr;
};

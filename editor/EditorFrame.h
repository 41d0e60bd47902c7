#pragma once
// What the edit commands ask of the main window after they changed the
// profile. The main frame implements it; a command given no frame changes the
// model, refreshes nothing and reports failure.

class CMSF_Profile_PartInfo;

class IEditorFrame
{
public:
    virtual ~IEditorFrame() = default;
    // Activates the part's work view (opening one when none is open) and
    // refills its grid when bRefill is set.
    virtual void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) = 0;
    // Has the tree pane rebuild the caption of the profile node.
    virtual void RefreshProfileRoot() = 0;
};

#pragma once
// The work views' windows: each open part is a document (CTalliskerDoc) in
// a child window (CChildFrame) of the frame's MDI area, holding one work
// view. The manager is the one place that opens, finds, refills, retitles
// and closes them, always finding a part's window by the labels of the part
// and of its section, compared exactly.

#include "editor/ChildFrame.h"
#include "editor/TalliskerDoc.h"

#include <QList>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;
class CWorkView;
class IEditorFrame;

// Creates document, child frame and view together and keeps the open
// documents in the order they were opened.
class CWorkDocTemplate : public QObject
{
    Q_OBJECT

public:
    explicit CWorkDocTemplate(QMdiArea* pArea);
    ~CWorkDocTemplate() override;

    // A new, visible, untitled document with its frame and view; null when
    // there is no MDI area to put it in.
    CTalliskerDoc* OpenDocumentFile();
    // Closes every document's window; bEndSession is kept for the callers
    // that close at the end of the program.
    void CloseAllDocuments(int bEndSession);
    // Takes the document's window away at once; the window itself goes as
    // soon as control is back in the event loop.
    void CloseDocument(CTalliskerDoc* pDocument);
    // Ends a cell edit still open in the document's view as Return does, so
    // that no road that closes a view loses what was typed. A view whose
    // part has already left the profile drops the edit: nothing is left to
    // write it to, and no command may be made on a detached part.
    void TakeOpenCell(CTalliskerDoc* pDocument);

    const QList<CTalliskerDoc*>& GetDocuments() const { return m_arrDocuments; }
    QMdiArea* GetMdiArea() const { return m_pArea; }

private:
    friend class CChildFrame;
    void RemoveDocument(CTalliskerDoc* pDocument);
    // The window in front after another has left fills the area again.
    void KeepFrontWindowFilling();

    QPointer<QMdiArea> m_pArea;
    QList<CTalliskerDoc*> m_arrDocuments;
    QList<QPointer<CChildFrame>> m_arrClosing;
};

class CWorkDocManager
{
public:
    // The windows go into pArea; without one no part can be opened.
    CWorkDocManager(IEditorFrame* pOwner, QMdiArea* pArea);
    ~CWorkDocManager();
    CWorkDocManager(const CWorkDocManager&) = delete;
    CWorkDocManager& operator=(const CWorkDocManager&) = delete;

    // Finds the part's view and refills it when bRefill is set, or opens a
    // new view of the part.
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill);
    // Closes and reopens the part's view, when one is open, so that its
    // columns are laid out again.
    void ReopenPartView(CMSF_Profile_PartInfo* pPart);
    // Titles the first open view of the part so labelled with partLabel.
    void RetitlePartView(const QString& sectionLabel, const QString& partLabel);
    // The open view of the part so labelled, its window activated; null
    // when none is open.
    CWorkView* FindDocumentView(const QString& sectionLabel, const QString& partLabel);
    void CloseDocumentView(CMSF_Profile_PartInfo* pPart);
    // The part shown by an MDI child window; null for any other window.
    CMSF_Profile_PartInfo* GetPartOfFrame(const QWidget* pWindow) const;
    void CloseSectionViews(CMSF_Profile_SectionInfo* pSection);
    void CloseAllDocuments() { m_pTemplate->CloseAllDocuments(0); }
    // The view of the MDI area's current window; null when that is no work view.
    CWorkView* GetActiveView() const;

    IEditorFrame* GetOwner() const { return m_pOwner; }
    CWorkDocTemplate* GetTemplate() const { return m_pTemplate.get(); }

    std::unique_ptr<CWorkDocTemplate> m_pTemplate;
    IEditorFrame* m_pOwner = nullptr;

private:
    void OpenPartView(CMSF_Profile_PartInfo* pPart);
    // The first open document of the part so labelled.
    CTalliskerDoc* FindDocument(const QString& sectionLabel, const QString& partLabel) const;

    quint32 m_nNextDocId = 1;
};

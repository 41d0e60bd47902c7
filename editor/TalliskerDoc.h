#pragma once
// The document of one work view.

#include <QMdiSubWindow>
#include <QString>

class CMSF_Profile_PartInfo;
class CWorkDocManager;
class CWorkDocTemplate;
class CWorkView;

// Names the part its view shows; holds no profile data.
class CTalliskerDoc
{
public:
    int OnNewDocument() { return 1; }
    // Binds the document and its view to the part, then lays the view out
    // and fills it.
    void AttachPart(CMSF_Profile_PartInfo* pPart, CWorkDocManager* pManager);

    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    CWorkView* GetFirstView() const { return m_pView; }
    QMdiSubWindow* GetFrame() const { return m_pFrame; }

    CWorkDocManager* m_pManager = nullptr;
    CMSF_Profile_PartInfo* m_pPart = nullptr;
    // Numbered by the manager in the order the documents are opened.
    quint32 m_nDocId = 0;

private:
    friend class CWorkDocTemplate;
    QString m_strTitle;
    CWorkView* m_pView = nullptr;
    QMdiSubWindow* m_pFrame = nullptr;
};

#pragma once

#include "editor/TalliskerDoc.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

class CWorkDocTemplate;

// The MDI child of one work view. It owns its document; closing it closes
// the document.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit CChildFrame(CWorkDocTemplate& docTemplate);
    ~CChildFrame() override;

    CTalliskerDoc* GetDocument() const { return m_pDocument.get(); }

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    QPointer<CWorkDocTemplate> m_pTemplate;
    std::unique_ptr<CTalliskerDoc> m_pDocument;
};

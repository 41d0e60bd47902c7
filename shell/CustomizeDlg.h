#pragma once
// Chooses which commands the tool bar shows; modeless, so the user can try
// a choice on the bar while the dialog stays open.

#include <QDialog>

class CResourceModule;
class QAction;
class QListWidget;
class QToolBar;

class CCustomizeDlg : public QDialog
{
    Q_OBJECT

public:
    CCustomizeDlg(QToolBar* pToolBar, const CResourceModule* pResources, QWidget* pParent);

    // Shows or hides the button of the list's row.
    void SetButtonShown(int row, bool bShown);

    QListWidget* m_pList = nullptr;

private:
    QToolBar* m_pToolBar;
    QList<QAction*> m_arrOrder;  // the bar's buttons and separators as it was built
    QAction* m_pCustomizeButton = nullptr;  // the bar's own, never listed
};

#pragma once
// The list of the open work-view windows, to activate or close them.

#include <QDialog>

class CResourceModule;
class QListWidget;
class QMdiArea;

class CWindowManagerDlg : public QDialog
{
    Q_OBJECT

public:
    CWindowManagerDlg(QMdiArea* pArea, const CResourceModule* pResources, QWidget* pParent);

    // Fills the list from the area's windows, in the order they were opened.
    void FillList();
    void OnActivate();
    void OnCloseWindows();

    QListWidget* m_pList = nullptr;

private:
    QMdiArea* m_pArea;
};

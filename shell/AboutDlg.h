#pragma once
// The About box: the program, the profile type and its device models.

#include <QDialog>

class CResourceModule;
class QLabel;
struct _PROFILE_TYPE;

class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    CAboutDlg(const _PROFILE_TYPE* pType, const CResourceModule* pResources, QWidget* pParent = nullptr);

    // The display name of the type, the second format family's names shown
    // as the main family's.
    static QString ProfileTypeText(const _PROFILE_TYPE* pType);
    // The device models' display names from the type's last content to its
    // first, each followed by a line break.
    static QString DeviceModelsText(const _PROFILE_TYPE* pType);

    QLabel* m_pProfileType = nullptr;  // control 1040
    QLabel* m_pDeviceModels = nullptr;  // control 1039
};

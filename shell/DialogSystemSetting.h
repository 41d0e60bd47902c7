#pragma once
// The system-setting dialog: the user chooses the profile type (one
// profile-format plug-in) and one of the device-model plug-ins that accept
// it. The second format family's types "rXM [2.0]" and "rXM [1.1]" are never
// listed under their own names: they appear as "KVD+[2.2]" and "KVD+[1.1]"
// and are chosen through the device model.
//
// The logic lives in plain methods that act on the combo box and the list;
// tests drive them without showing the window.

#include "plugin_api/PluginRecords.h"

#include <QDialog>
#include <QStringList>

class CCommonUtility;
class CRadioListBox;
class QComboBox;
class QLabel;
class QPushButton;
struct _PROFILE_TYPE;

class CDialogSystemSetting : public QDialog
{
    Q_OBJECT

public:
    // pAddMenuInfo receives the chosen format plug-in's add-on menu entries.
    CDialogSystemSetting(CCommonUtility& utility, CAddMenuInfoArray* pAddMenuInfo, QWidget* pParent = nullptr);

    // Runs the dialog modally: 1 OK, 0 Cancel.
    int DoModal();

    // FALSE (0) without a settings record or a profile-type list.
    int OnInitDialog();
    void OnSelchangeProfileType();
    void OnSelchangeDeviceModel();
    void OnClickedOk();
    void OnClickedCancel();

    static QString GetShownTypeName(const QString& name);
    QString GetRealTypeName(const QString& shown) const;
    _PROFILE_TYPE* GetPairedType(const _PROFILE_TYPE* pType) const;
    void AddTypeContents(const _PROFILE_TYPE* pType);
    // Selects the entries of pType that the settings' current type names;
    // pType's entries start at list position `counter`, which then moves on
    // past them.
    void SelectSavedContents(const _PROFILE_TYPE* pType, int& counter);
    _PROFILE_TYPE* FindDialogType() const;
    // Keeps the libraries of the settings' current type, releases the rest.
    void ReleaseOtherPlugins();

    QComboBox* m_pTypeCombo = nullptr;
    _PROFILE_TYPE* m_pSecondType20 = nullptr;
    _PROFILE_TYPE* m_pSecondType11 = nullptr;
    _PROFILE_TYPE* m_pCounterpart22 = nullptr;
    _PROFILE_TYPE* m_pCounterpart11 = nullptr;
    QStringList m_arrShownNames;
    CRadioListBox* m_pDeviceList = nullptr;
    QPushButton* m_pOkButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QLabel* m_pProfileOpenNote = nullptr;

protected:
    // Esc and the window's close box end the dialog as Cancel does.
    void reject() override;

private:
    // The pairing, mode, file extensions and add-on menu entries of the
    // settings' current type, after the choice.
    void ApplyPluginMode();

    CCommonUtility& m_utility;
    CAddMenuInfoArray* m_pAddMenuInfo;
    QLabel* m_pTexts[3] = {};
};

/*
 * Offers the installed profile types in a combo box and the chosen type's device models in a list,
 * and writes the choice into the settings record shared through CCommonUtility. The constructor
 * builds and connects the widgets, then OnInitDialog sorts the types into shown names and fills
 * both controls. A type change refills the list, and a list selection enables OK. OnClickedOk
 * records the choice, puts it to the device-model plug-ins, saves it and closes. The second-family
 * and counterpart pointers set in OnInitDialog steer the later name mapping, so it has to run
 * before the other handlers.
 */
#include "shell/DialogSystemSetting.h"

#include "core/CommonUtility.h"
#include "core/EventGuard.h"
#include "core/PluginCall.h"
#include "editor/RadioListBox.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

enum : unsigned {
    IDS_TYPE_CAPTION = 2001,
    IDS_MODEL_CAPTION = 2002,
    IDS_EXPLANATION = 2003,
    IDS_OK = 9001,
    IDS_CANCEL = 9002,
    IDS_SELECTION_REFUSED = 10006,
    IDS_CHOICE_IN_USE = 10035,
    IDS_PROFILE_OPEN = 10046,
    IDS_SETTINGS_NOT_WRITTEN = 10065,
    IDS_SYSTEM_SETTING_COMMAND = 1601,  // its prompt's last line names the dialog
};

// The second family's types and the main-family names they are shown under.
const QString kSecondType20 = QStringLiteral("rXM [2.0]");
const QString kSecondType11 = QStringLiteral("rXM [1.1]");
const QString kCounterpart22 = QStringLiteral("KVD+[2.2]");
const QString kCounterpart11 = QStringLiteral("KVD+[1.1]");

// Only a result of 1 counts as a match; any other value of the comparison means different names.
bool IsSame(const QString& a, const QString& b)
{
    return CCommonUtility::IsSamePluginName(a, b) == 1;
}

}  // namespace

CDialogSystemSetting::CDialogSystemSetting(CCommonUtility& utility, CAddMenuInfoArray* pAddMenuInfo,
                                           QWidget* pParent)
    : QDialog(pParent), m_utility(utility), m_pAddMenuInfo(pAddMenuInfo)
{
    // Takes the text after the last line break; a string without one is used whole.
    setWindowTitle(LoadResourceString(IDS_SYSTEM_SETTING_COMMAND).section(QLatin1Char('\n'), -1));
    for (QLabel*& pText : m_pTexts) {
        pText = new QLabel(this);
        pText->setWordWrap(true);
    }
    m_pTypeCombo = new QComboBox(this);
    m_pTypeCombo->setObjectName(QStringLiteral("920"));
    m_pTypeCombo->setMinimumWidth(320);
    m_pDeviceList = new CRadioListBox(this);
    m_pDeviceList->setObjectName(QStringLiteral("938"));
    m_pDeviceList->SetCommonUtility(&m_utility);
    m_pProfileOpenNote = new QLabel(this);
    m_pProfileOpenNote->setObjectName(QStringLiteral("10046"));
    m_pProfileOpenNote->setWordWrap(true);
    m_pOkButton = new QPushButton(this);
    m_pOkButton->setObjectName(QStringLiteral("9001"));
    m_pOkButton->setDefault(true);
    m_pCancelButton = new QPushButton(this);
    m_pCancelButton->setObjectName(QStringLiteral("9002"));

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(m_pOkButton);
    pButtons->addWidget(m_pCancelButton);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTexts[0]);
    pLayout->addWidget(m_pTypeCombo);
    pLayout->addSpacing(6);
    pLayout->addWidget(m_pTexts[1]);
    pLayout->addWidget(m_pDeviceList, 1);
    pLayout->addWidget(m_pTexts[2]);
    pLayout->addWidget(m_pProfileOpenNote);
    pLayout->addLayout(pButtons);
    resize(480, 380);

    // The combo's change counts only when the user makes it.
    connect(m_pTypeCombo, &QComboBox::activated, this, [this] { RunGuarded([this] { OnSelchangeProfileType(); }); });
    // Connected before OnInitDialog runs, so that a row preselected there also reaches
    // OnSelchangeDeviceModel and enables OK.
    connect(m_pDeviceList, &QListWidget::itemSelectionChanged, this,
            [this] { RunGuarded([this] { OnSelchangeDeviceModel(); }); });
    connect(m_pOkButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnClickedOk(); }); });
    connect(m_pCancelButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnClickedCancel(); }); });

    // Has to stay last: it writes to the widgets created above and relies on the list's
    // connection.
    OnInitDialog();
}

int CDialogSystemSetting::DoModal()
{
    return exec();
}

// ---- helpers ---------------------------------------------------------------

QString CDialogSystemSetting::GetShownTypeName(const QString& name)
{
    // A fixed mapping that ignores which types are installed: "rXM [2.0]" gives "KVD+[2.2]", "rXM
    // [1.1]" gives "KVD+[1.1]", and other names pass through unchanged.
    if (IsSame(name, kSecondType20))
        return kCounterpart22;
    if (IsSame(name, kSecondType11))
        return kCounterpart11;
    return name;
}

// Undoes the mapping only where the counterpart is not installed. With "rXM [2.0]" alone in the
// list, "KVD+[2.2]" turns back into "rXM [2.0]". With both installed, "KVD+[2.2]" is a real type
// and stays, and GetPairedType brings in the second family's models.
QString CDialogSystemSetting::GetRealTypeName(const QString& shown) const
{
    if (IsSame(shown, kCounterpart22) && !m_pCounterpart22)
        return kSecondType20;
    if (IsSame(shown, kCounterpart11) && !m_pCounterpart11)
        return kSecondType11;
    return shown;
}

// Gives the second-family type whose models are listed along with those of pType. Null when pType
// is not a counterpart or its partner is not installed; a second-family type passed in has no pair
// itself. Callers hand the null on, as AddTypeContents and SelectSavedContents accept it.
_PROFILE_TYPE* CDialogSystemSetting::GetPairedType(const _PROFILE_TYPE* pType) const
{
    if (!pType)
        return nullptr;
    if (IsSame(pType->DisplayValue, kCounterpart22))
        return m_pSecondType20;
    if (IsSame(pType->DisplayValue, kCounterpart11))
        return m_pSecondType11;
    return nullptr;
}

// Appends without clearing, so a type and its pair end up in one list, in the order of the calls.
void CDialogSystemSetting::AddTypeContents(const _PROFILE_TYPE* pType)
{
    if (!pType)
        return;
    for (const _PROFILE_CONTENT* pContent : pType->Contents) {
        if (pContent)
            m_pDeviceList->addItem(pContent->DisplayValue);
    }
}

// Turns an entry's index into a list row, so it must be called in the order in which
// AddTypeContents added the types. With three entries in the type and two in its pair, the first
// call moves counter from 0 to 3, and the pair's second entry is row 3 + 1 = 4. If several saved
// entries match, the last match ends up as the current row.
void CDialogSystemSetting::SelectSavedContents(const _PROFILE_TYPE* pType, int& counter)
{
    if (!pType)
        return;
    const _PROFILE_TYPE* pSaved = m_utility.m_pSystemSetting ? m_utility.m_pSystemSetting->pProfileType : nullptr;
    if (pSaved) {
        for (const _PROFILE_CONTENT* pSavedContent : pSaved->Contents) {
            for (qsizetype i = 0; i < pType->Contents.size(); ++i) {
                const _PROFILE_CONTENT* pContent = pType->Contents[i];
                if (pSavedContent && pContent && IsSame(pSavedContent->DisplayValue, pContent->DisplayValue))
                    m_pDeviceList->setCurrentRow(counter + static_cast<int>(i));
            }
        }
    }
    // Moves on even when nothing is saved or nothing matched; otherwise the rows of the paired
    // type would be counted from the wrong start.
    counter += static_cast<int>(pType->Contents.size());
}

// Finds the type the dialog stands on, as a pointer into the utility's list. A saved second-family
// type yields its counterpart when that is installed, because the combo shows the counterpart and
// GetPairedType then adds the saved type's models. Without the counterpart, the search through the
// list finds the second-family type itself. Null only when the list is missing or holds no type.
_PROFILE_TYPE* CDialogSystemSetting::FindDialogType() const
{
    const QList<_PROFILE_TYPE*>* pList = m_utility.m_pProfileTypeList;
    if (!pList)
        return nullptr;
    const _PROFILE_TYPE* pSaved = m_utility.m_pSystemSetting ? m_utility.m_pSystemSetting->pProfileType : nullptr;
    const QString saved = pSaved ? pSaved->DisplayValue : QString();
    if (!saved.isEmpty()) {
        if (IsSame(saved, kSecondType20) && m_pCounterpart22)
            return m_pCounterpart22;
        if (IsSame(saved, kSecondType11) && m_pCounterpart11)
            return m_pCounterpart11;
        for (_PROFILE_TYPE* pType : *pList) {
            if (pType && IsSame(pType->DisplayValue, saved))
                return pType;
        }
    }
    // No saved type among the listed ones: the type of the first shown
    // name, else the last one of the list.
    if (!m_arrShownNames.isEmpty()) {
        // A shown name that merely stands in for a second-family type matches no entry here. With
        // "rXM [2.0]" as the only type, the first shown name is "KVD+[2.2]", this loop finds
        // nothing, and the backward loop returns "rXM [2.0]".
        for (_PROFILE_TYPE* pType : *pList) {
            if (pType && pType->DisplayValue == m_arrShownNames.first())
                return pType;
        }
    }
    for (qsizetype i = pList->size() - 1; i >= 0; --i) {
        if ((*pList)[i])
            return (*pList)[i];
    }
    return nullptr;
}

// Keeps what the settings record names at the moment of the call, so OnClickedOk must store the
// new type first. Does nothing when the record has no type.
void CDialogSystemSetting::ReleaseOtherPlugins()
{
    if (m_utility.m_pSystemSetting && m_utility.m_pSystemSetting->pProfileType)
        m_utility.ReleasePluginsOfOtherTypes(*m_utility.m_pSystemSetting->pProfileType);
}

void CDialogSystemSetting::ApplyPluginMode()
{
    // Done even without a menu array to fill; only the menu entries below depend on
    // m_pAddMenuInfo.
    m_utility.ApplyProfileTypePlugins();
    if (!m_pAddMenuInfo)
        return;
    try {
        IProfilePlugin& format = m_utility.GetFormatPlugin();
        CallIntoPlugin([&] { format.GetAddMenuInfo(m_pAddMenuInfo); });
    } catch (const CPluginsNotLoadedError&) {
        // Left without the type's format plug-in (its file went away): the
        // dialog still closes, and each command that needs it says so.
    }
}

// ---- handlers ----------------------------------------------------------------

int CDialogSystemSetting::OnInitDialog()
{
    m_pTexts[0]->setText(LoadResourceString(IDS_TYPE_CAPTION));
    m_pTexts[1]->setText(LoadResourceString(IDS_MODEL_CAPTION));
    m_pTexts[2]->setText(LoadResourceString(IDS_EXPLANATION));
    m_pOkButton->setText(LoadResourceString(IDS_OK));
    m_pCancelButton->setText(LoadResourceString(IDS_CANCEL));
    // OK stays off until a row is selected, which the preselection further down may already do.
    m_pOkButton->setEnabled(false);

    // Leaves the combo and the list empty and OK disabled, so the user can only cancel.
    if (!m_utility.m_pSystemSetting || !m_utility.m_pProfileTypeList)
        return 0;

    m_arrShownNames.clear();
    for (_PROFILE_TYPE* pType : *m_utility.m_pProfileTypeList) {
        if (!pType)
            continue;
        const QString& name = pType->DisplayValue;
        // Second-family types are remembered but kept out of the shown names; counterparts are
        // both remembered and shown.
        if (IsSame(name, kSecondType20)) {
            m_pSecondType20 = pType;
            continue;
        }
        if (IsSame(name, kCounterpart22))
            m_pCounterpart22 = pType;
        else if (IsSame(name, kSecondType11)) {
            m_pSecondType11 = pType;
            continue;
        } else if (IsSame(name, kCounterpart11))
            m_pCounterpart11 = pType;
        m_arrShownNames.append(name);
    }
    // Decided only after the whole list has been read, since a counterpart may follow its
    // second-family type. Adding the name earlier could show it twice.
    if (m_pSecondType20 && !m_pCounterpart22)
        m_arrShownNames.append(kCounterpart22);
    if (m_pSecondType11 && !m_pCounterpart11)
        m_arrShownNames.append(kCounterpart11);
    // Descending order puts "KVD+[2.2]" ahead of "KVD+[1.1]". It must precede FindDialogType,
    // which falls back on the first shown name.
    std::sort(m_arrShownNames.begin(), m_arrShownNames.end(), std::greater<QString>());
    m_pTypeCombo->addItems(m_arrShownNames);

    const _PROFILE_TYPE* pType = FindDialogType();
    if (pType) {
        const QString shown = GetShownTypeName(pType->DisplayValue);
        // setCurrentIndex does not emit activated, so OnSelchangeProfileType does not run here and
        // the list is filled directly below.
        for (int i = 0; i < m_pTypeCombo->count(); ++i) {
            if (m_pTypeCombo->itemText(i).startsWith(shown, Qt::CaseInsensitive)) {
                m_pTypeCombo->setCurrentIndex(i);
                break;
            }
        }
    }
    const _PROFILE_TYPE* pPaired = GetPairedType(pType);
    AddTypeContents(pType);
    AddTypeContents(pPaired);
    int counter = 0;
    SelectSavedContents(pType, counter);
    SelectSavedContents(pPaired, counter);

    if (m_utility.m_bProfileOpen) {
        m_pProfileOpenNote->setText(LoadResourceString(IDS_PROFILE_OPEN));
        m_pTypeCombo->setEnabled(false);
        m_pDeviceList->setEnabled(false);
        // Only Cancel ends the dialog while a profile is open.
        m_pOkButton->setEnabled(false);
    }
    return 1;
}

// Refills the list for the type picked in the combo. The combo holds shown names, so the text is
// mapped back before it is compared with the installed types.
void CDialogSystemSetting::OnSelchangeProfileType()
{
    const QString name = GetRealTypeName(m_pTypeCombo->currentText());
    m_pDeviceList->clear();
    if (m_utility.m_pProfileTypeList) {
        const _PROFILE_TYPE* pDialogType = FindDialogType();
        for (const _PROFILE_TYPE* pType : *m_utility.m_pProfileTypeList) {
            if (!pType || pType->DisplayValue != name)
                continue;
            // Starts at the rows already present, so the row numbers stay right if more than one
            // type carries this name.
            int counter = m_pDeviceList->count();
            const _PROFILE_TYPE* pPaired = GetPairedType(pType);
            AddTypeContents(pType);
            AddTypeContents(pPaired);
            // The saved model is marked again only when the user comes back to the type the
            // settings lead to. Under another type, a model of the same name stays unselected.
            if (pDialogType && IsSame(pType->DisplayValue, pDialogType->DisplayValue)) {
                SelectSavedContents(pType, counter);
                SelectSavedContents(pPaired, counter);
            }
        }
    }
    // Covers a refill that selected nothing: OK must not stay enabled from the previous type's
    // selection.
    if (m_pDeviceList->selectedItems().isEmpty())
        m_pOkButton->setEnabled(false);
}

void CDialogSystemSetting::OnSelchangeDeviceModel()
{
    m_pOkButton->setEnabled(!m_pDeviceList->selectedItems().isEmpty() && !m_utility.m_bProfileOpen);
}

// Commits the choice in a fixed order: look up both plug-ins, write the type and model into the
// settings record, let the device models judge it, save, then release and reapply plug-ins.
// Returns at once when the record has no type to write into.
void CDialogSystemSetting::OnClickedOk()
{
    CCommonUtility& utility = m_utility;
    if (!utility.m_pSystemSetting || !utility.m_pSystemSetting->pProfileType)
        return;
    QString typeName = m_pTypeCombo->currentText();
    utility.ClearProfileTypeContents();
    const QList<QListWidgetItem*> selected = m_pDeviceList->selectedItems();
    const QString modelName = selected.isEmpty() ? QString() : selected.first()->text();
    // typeName still holds the shown name up to here, so the plug-in lookup must come after this
    // call, which gets the model name as well.
    CCommonUtility::GetProfileTypeForNetwork(modelName, typeName);

    int enabled = 0;
    const int profileIndex = utility.FindProfilePlugin(typeName, enabled);
    const int modelIndex = profileIndex < 0 ? -1 : utility.FindDeviceModelPlugin(modelName, enabled);
    if (profileIndex < 0 || modelIndex < 0) {
        done(1);
        return;
    }

    _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
    const _ST_DLL_DEVICE_MODEL& model = utility.m_arrDeviceModelPlugin[modelIndex];
    pType->DisplayValue = typeName;
    pType->Value = utility.m_arrProfilePlugin[profileIndex].strFileName;
    pType->Contents.append(new _PROFILE_CONTENT{model.strName, model.strFileName, modelName,
                                                static_cast<quint32>(model.nVersion)});

    // Every chosen device model sees the whole selection and may refuse it.
    CPluginInfoArray selection;
    // Collected in a pass of its own, because the selection must be complete before the first
    // plug-in is asked about it.
    for (const _PROFILE_CONTENT* pContent : std::as_const(pType->Contents)) {
        for (const _ST_DLL_DEVICE_MODEL& loaded : std::as_const(utility.m_arrDeviceModelPlugin)) {
            if (loaded.strName == pContent->Name && loaded.pPlugin) {
                _ST_CT_PLUGININFO info;
                CallIntoPlugin([&] { loaded.pPlugin->GetPluginInfo(&info); });
                selection.append(info);
            }
        }
    }
    for (const _PROFILE_CONTENT* pContent : std::as_const(pType->Contents)) {
        const auto it = std::find_if(utility.m_arrDeviceModelPlugin.cbegin(), utility.m_arrDeviceModelPlugin.cend(),
                                     [&](const _ST_DLL_DEVICE_MODEL& loaded) { return loaded.strName == pContent->Name; });
        // A model without a loaded plug-in cannot be asked, so it does not hold up the choice.
        if (it == utility.m_arrDeviceModelPlugin.cend() || !it->pPlugin)
            continue;
        int accepted = 0;
        try {
            accepted = CallIntoPlugin([&] { return it->pPlugin->CheckPluginSelection(&selection); });
        } catch (...) {
            accepted = 0;  // a plug-in that fails on the question does not accept
        }
        // Anything but 1 is a refusal, and one refusal is enough. The dialog then stays open for
        // another choice, and the settings are not saved.
        if (accepted != 1) {
            utility.ClearProfileTypeContents();
            ShowMessage({}, IDS_SELECTION_REFUSED, MB_ICONINFORMATION);
            return;
        }
    }

    // Settings without a language count as naming no type: the choice
    // would be asked for again at every start.
    if (utility.m_pSystemSetting->Language.isEmpty())
        utility.m_pSystemSetting->Language = QStringLiteral("ja");
    try {
        utility.SaveSettings();
    } catch (...) {
        // The choice holds for this run; the user learns that it will not last.
        ShowMessage({utility.GetSettingsFilePath()}, IDS_SETTINGS_NOT_WRITTEN, MB_ICONWARNING);
    }
    // Tested before the flag is set below; the other way round, the message would appear on the
    // very first choice too.
    if (utility.m_bProfileTypeConfigured == 1)
        ShowMessage({}, IDS_CHOICE_IN_USE, MB_ICONINFORMATION);
    utility.m_bProfileTypeConfigured = 1;

    ReleaseOtherPlugins();
    // done ends the modal loop only once this handler has returned, so the new plug-in mode is in
    // place before DoModal hands back its result.
    done(1);
    ApplyPluginMode();
}

// Cancel also releases and reapplies, so that the loaded plug-ins and the add-on menu entries
// match the type in the settings record when the dialog closes.
void CDialogSystemSetting::OnClickedCancel()
{
    if (m_utility.m_pSystemSetting && m_utility.m_pSystemSetting->pProfileType)
        ReleaseOtherPlugins();
    ApplyPluginMode();
    done(0);
}

// Does not call QDialog::reject: OnClickedCancel ends the dialog through done(0), which does not
// come back here.
void CDialogSystemSetting::reject()
{
    RunGuarded([this] { OnClickedCancel(); });
}

// The application object's remaining commands: the system-setting dialog,
// the file association, the external tools, the import of a device
// description, the export of replacement parts, and the command states.
#include "shell/TalliskerApp.h"

#include "model/DeviceModelKind.h"
#include "platform/FileDialog.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/DialogSystemSetting.h"
#include "shell/ExternalTool.h"
#include "shell/FileAssociation.h"
#include "shell/MainFrame.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

enum : unsigned {
    IDS_IMPORT_TITLE = 131,
    IDS_ASSOCIATION_FAILED = 10057,
};

}  // namespace

// The dialog is built before the runner is chosen, so a test's runner gets the same dialog, wired
// to the live settings and menu list, that the modal run would show.
int CTalliskerApp::RunSystemSettingDialog()
{
    CDialogSystemSetting dialog(m_clsCommonUtility, &m_arrAddMenuInfo, m_pMainWnd);
    return m_fnRunSystemSettingDialog ? m_fnRunSystemSettingDialog(dialog) : dialog.DoModal();
}

void CTalliskerApp::RegisterFileAssociation()
{
    const CCommonUtility& utility = m_clsCommonUtility;
    // Without a format plug-in there are no file types to associate.
    if (utility.m_strProjectExt.isEmpty() || utility.m_strProfileExt.isEmpty())
        return;
    // Both extensions are known to be non-empty from here on.
    const CFileAssociation association(utility.m_strAppPath, utility.m_strProjectExt, utility.m_strProfileExt);
    unsigned question = 0;
    // When the association does not hold, this call also sets the string id of the question asked
    // next.
    if (association.IsFileAssociationValid(question))
        return;
    if (ShowQuestion({}, question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (association.WriteFileAssociation())
        return;
    // A failed write is reported for two system kinds only; on the others the command ends
    // silently.
    const int os = GetOsVersionKind();
    if (os == 2 || os == 3)
        ShowMessage({utility.m_strProfileExt, utility.m_strProjectExt}, IDS_ASSOCIATION_FAILED, MB_ICONWARNING);
}

void CTalliskerApp::LaunchExternalTool(int id)
{
    ::LaunchExternalTool(id, m_clsCommonUtility.m_strAppPath);
}

void CTalliskerApp::OnImport()
{
    // Answering No returns 0 as well, so the import goes on and the unsaved edits go with the
    // close below.
    if (SaveModifiedPrompt() == 1)
        return;
    QString patterns;
    // Each turn ends in a separator, and the chop after the loop takes off the last two
    // characters: with a prefix P the result is "Pgs?; Peds".
    for (const char* extension : {"gs?", "eds"})
        patterns += LoadResourceString(IDS_PATTERN_PREFIX) + QLatin1String(extension) + QStringLiteral("; ");
    patterns.chop(2);
    const QString filter = FormatPrintf(LoadResourceString(IDS_FILE_FILTER), {patterns, patterns});
    const QString title = LoadResourceString(IDS_IMPORT_TITLE);

    QString path;
    const QString folder = GetFileDialogFolder();
    if (m_fnChooseOpenFile) {
        path = m_fnChooseOpenFile(title, filter, folder);
    } else {
        CFileDialog dialog(nullptr, title, folder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(CDialogSelectFilePath::MakeNameFilters(filter));
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    if (path.isEmpty())
        return;
    // Remembered before the import runs, so the folder is kept even when the import fails.
    RememberFileDialogFolder(path);

    CCommonUtility& utility = m_clsCommonUtility;
    // The imported profile is built from the format plug-in's templates:
    // without it the open profile is not closed for nothing.
    utility.GetFormatPlugin();
    // The close must come before the import: it empties the output pane, which the translators
    // then write to, and clears m_strImportedTitle, which is set afterwards.
    if (utility.m_bProfileOpen)
        CloseCurrentProfile();
    QString message;
    unsigned style = 0;
    int result = 0;
    {
        // The translators write their warnings into the pane while they run.
        const COutputPaneTranslateOutput output(m_pMainWnd ? m_pMainWnd->m_wndOutput : nullptr, m_arrCheckMessage);
        result = utility.ImportDeviceDescription(path, message, style);
    }
    // completeBaseName drops only the last extension, so "a.b.eds" gives "a.b". ProjectTitle falls
    // back to this name while the project has no file title.
    if (utility.m_bProfileOpen && utility.m_pProfile)
        m_strImportedTitle = QFileInfo(path).completeBaseName();
    // Rebuilt whatever the result, since the tree must match the profile the import left.
    if (m_pMainWnd)
        m_pMainWnd->RebuildProfileTree();
    UpdateMainTitle();
    if (result == 0)
        ShowMessageText(message, style);
}

void CTalliskerApp::OnReplaceDeviceInfo()
{
    // The dialog lists the parts as the window shows them.
    TakeOpenCell();
    DialogReplaceDeviceInfo dialog(GetDeviceModelKind(), nullptr, m_clsCommonUtility.m_pProfile);
    const int answer = m_fnRunReplaceDeviceInfoDialog ? m_fnRunReplaceDeviceInfoDialog(dialog) : dialog.DoModal();
    if (answer != IDOK)
        return;
    // The choice travels in the member: ExportOnRoad copies it into its request and clears it when
    // done. If the check stops the export and a choice other than -1 was made, OnFileExport calls
    // this method again, so the two alternate until the export is no longer stopped or the dialog
    // is cancelled. For example, {-1, 2} is asked again, {-1} is not.
    dialog.GetReplaceDeviceInfo(m_arrReplaceDeviceInfo);
    OnFileExport();
}

int CTalliskerApp::OnUpdateProfileOpen() const
{
    return m_clsCommonUtility.m_bProfileOpen ? 1 : 0;
}

int CTalliskerApp::OnUpdateInfoEditors() const
{
    return m_clsCommonUtility.m_bProfileOpen ? 1 : 0;
}

int CTalliskerApp::OnUpdateDeviceInfoCommands() const
{
    // The device-model kind is asked for only while a profile is open.
    return m_clsCommonUtility.m_bProfileOpen
                   && IsDeviceInfoPartKind(m_clsCommonUtility.GetDeviceModelKind())
               ? 1
               : 0;
}

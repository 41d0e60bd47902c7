// Steps of the start-up, the frame and the menus whose work belongs to
// commands that are not part of the program yet: the system-setting
// dialog, the file association and the external tools. Each one here does what the program can do without them; the
// command that arrives replaces its step and removes it from this file.
#include "shell/TalliskerApp.h"

int CTalliskerApp::RunSystemSettingDialog()
{
    // Left as the dialog's Cancel leaves it: the libraries of other types go.
    CCommonUtility& utility = m_clsCommonUtility;
    if (utility.m_pSystemSetting && utility.m_pSystemSetting->pProfileType)
        utility.ReleasePluginsOfOtherTypes(*utility.m_pSystemSetting->pProfileType);
    return -1;
}

void CTalliskerApp::RegisterFileAssociation()
{
}

void CTalliskerApp::LaunchExternalTool(int /*id*/)
{
}

// The program's menus, tool bars and dialog texts. Command ids are fixed,
// since the frame routes commands and plug-ins add menu entries by them. A
// menu row's text may carry a key after "\t".
#include "platform/ResourceModule.h"
#include "plugin_api/PluginExports.h"
#include "shell/resource/ResourceIds.h"
#include "shell/resource/ResourceTexts.h"

namespace {

// The kind stands first in each row. Kind and resource id together tell which resource a row
// belongs to, as an id alone can serve twice: IDR_MAINFRAME is the menu bar in the M rows and the
// standard tool bar in the T rows.
constexpr unsigned M = RESOURCE_MENU;
// Tool bar rows carry a command or a separator, at depth 0 and with an empty text. IDR_MAINFRAME
// and IDR_MAINFRAME_256 list the same fifteen rows in the same order, so a button added, moved or
// removed in one needs the same change in the other for the two forms to stay alike.
constexpr unsigned T = RESOURCE_TOOLBAR;
// In dialog rows the fourth value is a control id and the text is that control's caption. Control
// 0 stands for the dialog's own title: CWindowManagerDlg asks for control 0 of IDD_WINDOW_MANAGER
// and gets "Windows" for its title bar.
constexpr unsigned D = RESOURCE_DIALOG;
// Stands in the command's place for a row that opens a menu. It is negative, so it can't meet a
// command id from ResourceIds.h, all of which are positive. The entries of the menu are the rows
// that follow it one level deeper.
constexpr int POPUP = -1;
// Shares its value with the title row of a dialog, so a 0 in the fourth place can be read only
// together with the row's kind: a dividing line in M and T rows, the title in D rows.
constexpr int SEPARATOR = 0;

// The order of the rows is part of the data, since menu rows name no parent: the third value is
// the depth, and a row belongs to the nearest POPUP row above it that is one level less deep.
// "&Office Style" at depth 2 thus holds the four colour rows at depth 3, and the tools menu at
// depth 0 ends it along with "&Application Look" and "&View". Moving a POPUP row without its
// entries would hand them to another menu. The letter after "&" is the access key within its menu:
// "C&heck" uses h because "&Close" has c.
const ST_RESOURCE_ROW kMenuRows[] = {
    // The main frame's menu bar.
    {M, IDR_MAINFRAME, 0, POPUP, "&File"},
    {M, IDR_MAINFRAME, 1, ID_FILE_NEW, "&New...\tCtrl+N"},
    {M, IDR_MAINFRAME, 1, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {M, IDR_MAINFRAME, 1, ID_FILE_CLOSE, "&Close"},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {M, IDR_MAINFRAME, 1, ID_FILE_SAVE_AS, "Save &As..."},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_PROFILE_CHECK, "C&heck\tF7"},
    {M, IDR_MAINFRAME, 1, ID_FILE_EXPORT, "&Export..."},
    {M, IDR_MAINFRAME, 1, ID_EXPORT_WITHOUT_CHECK, "Export &Without Check..."},
    {M, IDR_MAINFRAME, 1, ID_REPLACE_DEVICE_INFO, "Export &Replacement Parts..."},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_IMPORT, "&Import Device Description..."},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_FILE_MRU_FILE1, "Recent File"},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_APP_EXIT, "E&xit"},
    {M, IDR_MAINFRAME, 0, POPUP, "&Edit"},
    {M, IDR_MAINFRAME, 1, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {M, IDR_MAINFRAME, 1, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {M, IDR_MAINFRAME, 1, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {M, IDR_MAINFRAME, 1, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {M, IDR_MAINFRAME, 1, ID_EDIT_DELETE, "&Delete\tDel"},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_GO_TO_REFERENCE, "&Go to Reference\tF12"},
    {M, IDR_MAINFRAME, 1, ID_COPY_REFERENCE, "Copy Re&ference"},
    {M, IDR_MAINFRAME, 1, ID_PASTE_REFERENCE, "Paste R&eference"},
    {M, IDR_MAINFRAME, 0, POPUP, "&View"},
    {M, IDR_MAINFRAME, 1, POPUP, "&Toolbars and Docking Windows"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_TOOLBAR, "&Standard"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_CUSTOMIZE, "&Customize..."},
    {M, IDR_MAINFRAME, 1, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {M, IDR_MAINFRAME, 1, POPUP, "&Application Look"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_APPLOOK_WIN_2000, "&Classic"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_APPLOOK_OFF_XP, "&Flat Light"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_APPLOOK_WIN_XP, "&Plain"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_APPLOOK_OFF_2003, "&Light Blue"},
    {M, IDR_MAINFRAME, 2, ID_VIEW_APPLOOK_VS_2005, "S&tandard"},
    {M, IDR_MAINFRAME, 2, POPUP, "&Office Style"},
    {M, IDR_MAINFRAME, 3, ID_VIEW_APPLOOK_OFF_2007_BLUE, "&Blue"},
    {M, IDR_MAINFRAME, 3, ID_VIEW_APPLOOK_OFF_2007_BLACK, "&Dark"},
    {M, IDR_MAINFRAME, 3, ID_VIEW_APPLOOK_OFF_2007_SILVER, "&Silver"},
    {M, IDR_MAINFRAME, 3, ID_VIEW_APPLOOK_OFF_2007_AQUA, "&Aqua"},
    {M, IDR_MAINFRAME, 0, POPUP, TEXT_TOOLS_MENU},
    {M, IDR_MAINFRAME, 1, ID_SYSTEM_SETTING, "&System Settings..."},
    {M, IDR_MAINFRAME, 1, ID_ARCHIVE, "&Archive..."},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, ID_COPY_TOOL, "&Copy Tool"},
    {M, IDR_MAINFRAME, 1, ID_NEW_DEVICE_PART, "New &Device Part..."},
    {M, IDR_MAINFRAME, 1, SEPARATOR, ""},
    {M, IDR_MAINFRAME, 1, POPUP, TEXT_EXTERNAL_TOOLS},
    {M, IDR_MAINFRAME, 2, ID_EXTERNAL_TOOL_1, "&Caskwell"},
    {M, IDR_MAINFRAME, 2, ID_EXTERNAL_TOOL_2, "&Ulvorex"},
    {M, IDR_MAINFRAME, 0, POPUP, "&Window"},
    {M, IDR_MAINFRAME, 1, ID_WINDOW_MANAGER, "&Windows..."},
    {M, IDR_MAINFRAME, 0, POPUP, "&Help"},
    {M, IDR_MAINFRAME, 1, ID_APP_ABOUT, "&About Tallisker..."},

    // The output pane's context menu.
    {M, IDR_OUTPUT_POPUP, 0, POPUP, "Output"},
    {M, IDR_OUTPUT_POPUP, 1, ID_OUTPUT_COPY, "&Copy\tCtrl+C"},
    {M, IDR_OUTPUT_POPUP, 1, ID_EDIT_CLEAR, "C&lear"},
    {M, IDR_OUTPUT_POPUP, 1, SEPARATOR, ""},
    {M, IDR_OUTPUT_POPUP, 1, ID_VIEW_OUTPUTWND, "&Hide"},

    // The tree pane's context menu.
    {M, IDR_POPUP_EXPLORER, 0, POPUP, "Profile"},
    {M, IDR_POPUP_EXPLORER, 1, ID_NEW_SECTION, "New &Section..."},
    {M, IDR_POPUP_EXPLORER, 1, ID_NEW_PART, "New &Part..."},
    {M, IDR_POPUP_EXPLORER, 1, SEPARATOR, ""},
    {M, IDR_POPUP_EXPLORER, 1, ID_COPY_NODE, "&Copy"},
    {M, IDR_POPUP_EXPLORER, 1, ID_PASTE_NODE, "P&aste"},
    {M, IDR_POPUP_EXPLORER, 1, ID_DELETE_NODE, "&Delete"},
    {M, IDR_POPUP_EXPLORER, 1, ID_COPY_TYPE_REFERENCE, "Copy &Type Reference"},
    {M, IDR_POPUP_EXPLORER, 1, SEPARATOR, ""},
    {M, IDR_POPUP_EXPLORER, 1, ID_NODE_PROPERTIES, "P&roperties..."},

    // The registered context menus: editing and sorting.
    {M, IDR_POPUP_EDIT, 0, POPUP, "Edit"},
    {M, IDR_POPUP_EDIT, 1, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {M, IDR_POPUP_EDIT, 1, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {M, IDR_POPUP_EDIT, 1, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {M, IDR_POPUP_SORT, 0, POPUP, "Sort"},
    {M, IDR_POPUP_SORT, 1, ID_SORTING_GROUPBYTYPE, "&Group by Type"},
    {M, IDR_POPUP_SORT, 1, ID_SORTING_SORTALPHABETIC, "Sort &Alphabetically"},
    {M, IDR_POPUP_SORT, 1, ID_SORTING_SORTBYTYPE, "Sort by &Type"},
    {M, IDR_POPUP_SORT, 1, ID_SORTING_SORTBYACCESS, "Sort by A&ccess"},

    // The standard tool bar, in its plain and its high-colour form.
    {T, IDR_MAINFRAME, 0, ID_FILE_NEW, ""},
    {T, IDR_MAINFRAME, 0, ID_FILE_OPEN, ""},
    {T, IDR_MAINFRAME, 0, ID_FILE_SAVE, ""},
    {T, IDR_MAINFRAME, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME, 0, ID_EDIT_CUT, ""},
    {T, IDR_MAINFRAME, 0, ID_EDIT_COPY, ""},
    {T, IDR_MAINFRAME, 0, ID_EDIT_PASTE, ""},
    {T, IDR_MAINFRAME, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME, 0, ID_EDIT_UNDO, ""},
    {T, IDR_MAINFRAME, 0, ID_EDIT_REDO, ""},
    {T, IDR_MAINFRAME, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME, 0, ID_PROFILE_CHECK, ""},
    {T, IDR_MAINFRAME, 0, ID_FILE_EXPORT, ""},
    {T, IDR_MAINFRAME, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME, 0, ID_APP_ABOUT, ""},
    {T, IDR_MAINFRAME_256, 0, ID_FILE_NEW, ""},
    {T, IDR_MAINFRAME_256, 0, ID_FILE_OPEN, ""},
    {T, IDR_MAINFRAME_256, 0, ID_FILE_SAVE, ""},
    {T, IDR_MAINFRAME_256, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME_256, 0, ID_EDIT_CUT, ""},
    {T, IDR_MAINFRAME_256, 0, ID_EDIT_COPY, ""},
    {T, IDR_MAINFRAME_256, 0, ID_EDIT_PASTE, ""},
    {T, IDR_MAINFRAME_256, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME_256, 0, ID_EDIT_UNDO, ""},
    {T, IDR_MAINFRAME_256, 0, ID_EDIT_REDO, ""},
    {T, IDR_MAINFRAME_256, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME_256, 0, ID_PROFILE_CHECK, ""},
    {T, IDR_MAINFRAME_256, 0, ID_FILE_EXPORT, ""},
    {T, IDR_MAINFRAME_256, 0, SEPARATOR, ""},
    {T, IDR_MAINFRAME_256, 0, ID_APP_ABOUT, ""},

    // The About dialog.
    {D, IDD_ABOUTBOX, 0, 0, "About Tallisker"},
    {D, IDD_ABOUTBOX, 0, IDC_ABOUT_PROGRAM, "Tallisker, the device profile editor, version 4.0"},
    {D, IDD_ABOUTBOX, 0, IDC_ABOUT_COPYRIGHT, "Edits, checks, exports and packs device profiles of the Vortan network family."},
    {D, IDD_ABOUTBOX, 0, IDC_ABOUT_PROFILE_TYPE_CAPTION, "Profile type:"},
    {D, IDD_ABOUTBOX, 0, IDC_ABOUT_DEVICE_MODELS_CAPTION, "Device models:"},
    {D, IDD_ABOUTBOX, 0, 1, "OK"},

    // The windows dialog and the tool bar's customize dialog.
    {D, IDD_WINDOW_MANAGER, 0, 0, "Windows"},
    {D, IDD_WINDOW_MANAGER, 0, IDC_WINDOWS_ACTIVATE, "&Activate"},
    {D, IDD_WINDOW_MANAGER, 0, IDC_WINDOWS_CLOSE, "&Close Window(s)"},
    {D, IDD_WINDOW_MANAGER, 0, IDC_WINDOWS_DONE, "Close"},
    {D, IDD_CUSTOMIZE, 0, 0, "Customize"},
    {D, IDD_CUSTOMIZE, 0, IDC_CUSTOMIZE_CAPTION, "Buttons the tool bar shows:"},
    {D, IDD_CUSTOMIZE, 0, IDC_CUSTOMIZE_DONE, "Close"},
};

}  // namespace

// Hands the whole table to the caller, with menus, tool bars and dialogs in one run, so the caller
// has to sort the rows by kind and id. The count is in rows, not bytes, and includes separators
// and POPUP rows. It is taken from the array itself and follows when rows are added or removed.
// pCount must point to a valid size_t, as it is written without a check.
TALLISKER_PLUGIN_EXPORT const ST_RESOURCE_ROW* TalliskerResourceRows(size_t* pCount)
{
    *pCount = sizeof(kMenuRows) / sizeof(kMenuRows[0]);
    // The table has static storage in this module, so the caller must not free it, and the pointer
    // holds only while the module stays loaded.
    return kMenuRows;
}

#pragma once
// Ids of the main program's commands, resources and the strings the shell's
// own code loads. Command ids are fixed; the texts live in the resource
// module (ResourceStrings.cpp, ResourceMenus.cpp).

// Commands. Ids from 57600 up are the standard edit, exit and bar commands
// that every window routes the same way; 57638 serves as delete.
enum : int {
    ID_FILE_NEW = 1401,
    ID_FILE_OPEN = 1402,
    ID_FILE_CLOSE = 1403,
    ID_FILE_SAVE = 1404,
    ID_FILE_SAVE_AS = 1405,
    ID_FILE_EXPORT = 1406,
    ID_PROFILE_CHECK = 1407,
    ID_IMPORT = 1408,
    ID_GO_TO_REFERENCE = 1505,
    ID_COPY_REFERENCE = 1506,
    ID_PASTE_REFERENCE = 1507,
    ID_SYSTEM_SETTING = 1601,
    ID_ARCHIVE = 1602,
    ID_EXTERNAL_TOOL_1 = 1604,
    ID_EXTERNAL_TOOL_2 = 1605,
    ID_APP_ABOUT = 1701,
    ID_COPY_TOOL = 32799,
    ID_OUTPUT_COPY = 32802,
    ID_EXPORT_WITHOUT_CHECK = 32807,
    ID_PARAM_INFO_EDITOR = 32827,
    ID_CMD_INFO_EDITOR = 32828,
    ID_NEW_DEVICE_PART = 32836,
    ID_REPLACE_DEVICE_INFO = 32837,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_DELETE = 57638,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_EXIT = 57665,
    ID_WINDOW_MANAGER = 131,
    ID_VIEW_CUSTOMIZE = 158,
    ID_VIEW_APPLOOK_WIN_2000 = 210,
    ID_VIEW_APPLOOK_OFF_XP = 211,
    ID_VIEW_APPLOOK_WIN_XP = 212,
    ID_VIEW_APPLOOK_OFF_2003 = 213,
    ID_VIEW_APPLOOK_VS_2005 = 214,
    ID_VIEW_APPLOOK_OFF_2007_BLUE = 215,
    ID_VIEW_APPLOOK_OFF_2007_BLACK = 216,
    ID_VIEW_APPLOOK_OFF_2007_SILVER = 217,
    ID_VIEW_APPLOOK_OFF_2007_AQUA = 218,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    // Commands of the tree pane's context menu.
    ID_SORTING_GROUPBYTYPE = 145,
    ID_SORTING_SORTALPHABETIC = 146,
    ID_SORTING_SORTBYTYPE = 147,
    ID_SORTING_SORTBYACCESS = 148,
    ID_TREE_OPEN = 139,
    ID_TREE_PROPERTIES_INFO = 143,
    ID_NEW_SECTION = 1105,
    ID_NEW_PART = 1106,
    ID_NODE_PROPERTIES = 1107,
    ID_COPY_NODE = 32794,
    ID_PASTE_NODE = 32795,
    ID_DELETE_NODE = 32796,
    ID_COPY_TYPE_REFERENCE = 32806,
};

// Panes.
enum : int {
    ID_VIEW_PROFILEVIEW = 134,
    ID_VIEW_OUTPUTWND = 149,  // also the output pane's hide command
};

// The File menu's recent files: the place holder and the first of the four entries.
enum : int {
    ID_FILE_MRU_FILE1 = 57616,
    RECENT_FILE_COUNT = 4,
};

// Menus, tool bars and dialog templates.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDR_POPUP_EDIT = 119,
    IDR_MAINFRAME = 128,
    IDR_MAINFRAME_256 = 129,
    IDR_POPUP_EXPLORER = 173,
    IDR_POPUP_SORT = 174,
    IDR_OUTPUT_POPUP = 182,
    // Ours: the frame's windows and customize dialogs.
    IDD_WINDOW_MANAGER = 31001,
    IDD_CUSTOMIZE = 31002,
};

// Controls of the windows and customize dialogs.
enum : int {
    IDC_WINDOWS_ACTIVATE = 31011,
    IDC_WINDOWS_CLOSE = 31012,
    IDC_WINDOWS_DONE = 31013,
    IDC_CUSTOMIZE_CAPTION = 31021,
    IDC_CUSTOMIZE_DONE = 31022,
};

// Controls of the About dialog.
enum : int {
    IDC_ABOUT_DEVICE_MODELS = 1039,
    IDC_ABOUT_PROFILE_TYPE = 1040,
    IDC_ABOUT_PROGRAM = 1041,
    IDC_ABOUT_COPYRIGHT = 1042,
    IDC_ABOUT_PROFILE_TYPE_CAPTION = 1043,
    IDC_ABOUT_DEVICE_MODELS_CAPTION = 1044,
};

// Strings the shell loads itself.
enum : unsigned {
    IDS_REGISTRY_KEY = 112,
    IDS_TOOLBAR_STANDARD = 124,
    IDS_TOOLBAR_CUSTOMIZE = 125,
    IDS_PROFILE_VIEW = 156,
    IDS_OUTPUT_WND = 157,
    IDS_OUTPUT_TAB = 301,
    IDS_EDIT_MENU = 306,
    IDS_EXPLORER = 305,
    IDS_NO_PROFILE_TYPE = 10001,
    IDS_PROFILE_TYPE_UNUSABLE = 10002,
    IDS_START_UP_FAILED = 10003,
    IDS_CANNOT_OPEN_FILE = 10024,
    IDS_DROP_REFUSED = 62080,
    IDS_RECENT_FILE_GONE = 31030,
    IDS_APP_TITLE = 57344,
    IDS_IDLE_MESSAGE = 57345,
    IDS_INDICATOR_CAPS = 59137,
    IDS_INDICATOR_NUM = 59138,
    IDS_INDICATOR_SCRL = 59139,
    IDS_TITLE_SEPARATOR = 62049,
    IDS_TITLE_NO_PATH = 62050,
    IDS_TOOLS_MENU = 63564,
    IDS_EXTERNAL_TOOLS = 63565,
    IDS_EXTERNAL_TOOL_1 = 63566,
    IDS_EXTERNAL_TOOL_2 = 63567,
};

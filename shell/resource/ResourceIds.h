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
    // The frame's windows and customize dialogs.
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
    IDS_CLOSE_PARTS_FIRST = 10061,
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

// Strings that more than one of the file commands, the frame and the archive
// dialogs load.
enum : unsigned {
    IDS_WRITE_FAILED = 10008,  // "%1 failed (%2)."
    IDS_WRITTEN = 10031,       // "%1 finished: the file was written."
    IDS_FILE_FILTER = 62026,
    IDS_PATTERN_PREFIX = 62039,
    IDS_WORD_SAVE = 62043,
    IDS_WORD_SAVE_AS = 62044,
    IDS_WORD_EXPORT = 62045,
    IDS_WORD_CHECK = 62046,
    IDS_REPLACE_EXISTING = 10071,  // "%1 already exists. Do you want to replace it?"
    IDS_NAME_CONTROL_CHAR = 10073,  // a chosen name with a TAB, a line break or a direction mark
    // An export's chosen name that is not the proposal: %1 the form it must
    // have, %2 where the name departs from it; with characters a user
    // cannot see or type, those written as their codes, %2 their names and
    // %3 where the name departs.
    IDS_NAME_MUST_BE_PROPOSED = 62089,
    IDS_NAME_SUFFIX_HINT = 62090,
    IDS_NAME_MUST_BE_PROPOSED_HIDDEN = 62160,
    // Where a chosen name first departs from that form: %1 the character's
    // position, %2 what the name holds there, %3 what the form holds; and
    // the words for the places that are no character of either.
    IDS_NAME_DEPARTS = 62190,
    IDS_NAME_ENDS = 62191,
    IDS_NAME_GOES_ON = 62192,
    IDS_NAME_EXTENSION = 62193,
    IDS_NAME_OWN_CHARS = 62194,
};

// Strings of the archive dialogs and of the archive build's checks.
enum : unsigned {
    IDS_PATH_TOO_LONG = 9,
    IDS_NAMED_BY = 404,
    IDS_LIST_SEPARATOR = 405,
    IDS_ARCHIVE_FILTER = 406,
    IDS_ARCHIVE_EXTENSION = 409,
    IDS_UNUSED_ATTACHMENTS = 411,
    IDS_UNUSED_NOT_ARCHIVED = 412,
    IDS_ARCHIVE = 413,
    IDS_ARCHIVE_NAME_SUFFIX = 421,
    IDS_ARCHIVE_TITLE = 2201,
    IDS_ARCHIVE_HINT = 2202,
    IDS_PROFILE_LIST = 2203,
    IDS_ATTACHMENTS_WITH_TOOLS = 2204,
    IDS_TOOL_NOTE = 2206,
    IDS_ATTACHMENTS = 2207,
    IDS_CONFIRM_TITLE = 2301,
    IDS_CONFIRM_PATH = 2302,
    IDS_FILE_NOT_READABLE = 2303,
    IDS_ATTACHMENTS_WITH_CSV = 3002,
    IDS_FILE_MISSING = 10036,
    IDS_PROFILE_NAME_TWICE = 10037,
    IDS_ATTACHMENT_NAME_TWICE = 10038,
    IDS_NAMED_NOT_CHOSEN = 10039,
    IDS_NAME_NOT_PROPOSED = 10040,
    IDS_VENDOR_CODES_DIFFER = 10041,
    IDS_NAMED_FILES_UNREADABLE = 10042,
    IDS_TOOL_FILE_REFUSED = 10060,
    IDS_FILE_TOO_LARGE_TO_ARCHIVE = 10072,
    IDS_PROFILE_FILTER = 62052,
    IDS_TOOL_FILTER = 62053,
    IDS_LISTED_ALREADY = 62075,
    IDS_IMAGE_FILTER = 62077,
    IDS_CSV_FILTER = 62085,
    IDS_TSN_NAMED_NOT_CHOSEN = 62086,
    IDS_TSN_ATTACHMENT_NAME_TWICE = 62087,
    IDS_TSN_UNUSED_ATTACHMENTS = 62088,
    // The refusal of a save: %1 the command, %2 the element, %3 the character.
    IDS_SAVE_NON_XML_CHAR = 62111,
    // Output lines of an export, %1 where the value stands: a value no
    // column of the profile file holds, a second item of a column, a part
    // its section's file does not hold.
    IDS_VALUE_LEFT_OUT = 62114,
    // An export whose file name cannot be proposed: %1 the command, %2 the
    // member the name needs, %3 its part.
    IDS_NO_FILE_NAME_PROPOSAL = 62140,
    IDS_VALUE_LEFT_OUT_COLUMN_TAKEN = 62121,
    IDS_PART_LEFT_OUT = 62122,
    IDS_PART_LABEL2_LEFT_OUT = 62139,
    // An output line of an opened file: %1 a section or part of no known type.
    IDS_UNKNOWN_NODE_DROPPED = 62123,
    // %1 the place of an element the reader does not read where it stands.
    IDS_UNREAD_TAG_DROPPED = 62133,
    // %1 the place of text outside any value element.
    IDS_UNREAD_TEXT_DROPPED = 62134,
    // %1 the place of an attribute the reader does not read.
    IDS_UNREAD_ATTRIBUTE_DROPPED = 62135,
    // %1 the place of a processing instruction.
    IDS_UNREAD_INSTRUCTION_DROPPED = 62136,
    // %1 the place of a section that stands behind a section of a type the
    // save writes after its own.
    IDS_SECTION_MOVED = 62141,
    // %1 the place of an XML comment, with its text.
    IDS_UNREAD_COMMENT_DROPPED = 62142,
    // %1 the label of a section or part read without its line feed.
    IDS_LABEL_LINE_FEED_DROPPED = 62195,
    // %1 the place of a document type with declarations of its own.
    IDS_DOCUMENT_TYPE_DROPPED = 62196,
    // %1 the label of a section or part read without its carriage return.
    IDS_LABEL_CARRIAGE_RETURN_DROPPED = 62280,
    // The first save of a project whose open named what no save keeps: %1
    // how many places the open named.
    IDS_SAVE_LEFT_OUT_UNREAD = 62137,
};

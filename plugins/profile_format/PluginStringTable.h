#pragma once
// The plug-in's own string table. Every call that loads a text selects it
// with CModuleStateGuard, so the plug-in never reads the program's table.

#include "platform/StringTable.h"

// Ids that code names directly; the template rows carry theirs in their tables.
enum : unsigned {
    IDS_LANGUAGE_DEFAULT = 8038,      // "en"
    IDS_CATEGORY_COMMON = 8039,
    IDS_CATEGORY_COMMON_EXTYPE = 8104,
    IDS_MENU_IMPORT_EXTERNAL = 8111,
    IDS_MENU_EXPORT_NO_CHECK = 8112,
    IDS_MENU_BATCH_CREATION = 8113,
    IDS_MENU_PARAMETER_INFO = 8114,
    IDS_MENU_COMMAND_INFO = 8115,
    IDS_IDEOGRAPHIC_SPACE = 41003,    // forbidden in labels
};

const CStringTable& GetPluginStringTable();

#pragma once
// The plug-in's own string table (GetPluginStringTable, declared with the
// shared device-model code). Every call that loads a text selects it with
// CModuleStateGuard, so the plug-in never reads the program's table.

#include "plugins/device_model/common/PluginModule.h"

// Ids that code names directly; the predefined elements carry theirs in their table.
enum : unsigned {
    IDS_UNSUPPORTED_OPERATOR = 10037,
    IDS_CATEGORY_COMMON = 10096,
    IDS_DISPLAY_NAME = 10100,
    IDS_CATEGORY_TSN = 10197,
    IDS_CATEGORY_TSN_SAFETY = 10205,
    IDS_CATEGORY_EXTENSION = 10258,
    IDS_ERR_SAME_COMMIF_VALUE = 10248,
    IDS_ERR_SAME_COMMIF_LABEL = 10249,
    IDS_ERR_DIAG_CODE_INFO_MISSING = 10266,
    IDS_ERR_QORD_PREFIX_LABEL = 10268,
};

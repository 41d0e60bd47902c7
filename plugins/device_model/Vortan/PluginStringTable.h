#pragma once
// The plug-in's own string table (GetPluginStringTable, declared with the
// shared device-model code). Every call that loads a text selects it with
// CModuleStateGuard, so the plug-in never reads the program's table.

#include "plugins/device_model/common/PluginModule.h"

// Ids that code names directly; the predefined elements carry theirs in their table.
enum : unsigned {
    IDS_WARN_SECTION_COMMENT = 10001,
    IDS_ERR_WORD_DEVICE_BITS = 10002,
    IDS_WARN_SYSTEM_AREA_ASSIGN = 10003,
    IDS_WARN_SYSTEM_AREA_LABEL = 10004,
    IDS_ERR_SYSTEM_AREA_ITEM = 10005,
    IDS_ERR_MESSAGE_PART = 10006,
    IDS_ERR_DEVICE_RANGE = 10007,
    IDS_ERR_INFO_LABEL_MISSING = 10008,
    IDS_ERR_INFO_DATATYPE = 10009,
    IDS_ERR_INFO_VALUE = 10010,
    IDS_ERR_INFO_ADDRESS = 10011,
    IDS_ERR_REFRESH_DUPLICATE = 10012,
    IDS_ERR_REFRESH_DATATYPE = 10013,
    IDS_ERR_REFRESH_MIXED = 10014,
    IDS_ERR_REFRESH_DIRECTION = 10015,
    IDS_ERR_REFRESH_WORD_BIT = 10016,
    IDS_ERR_REFRESH_OVERLAP = 10017,
    IDS_ERR_PARAM_INITIALIZE = 10018,
    IDS_ERR_ADDRESS_FORMAT = 10019,
    IDS_ERR_CONDITION_DEVICE = 10020,
    IDS_RANGE_NOT_USABLE = 10021,
    IDS_RANGE_ABOVE = 10022,
    IDS_RANGE_BETWEEN = 10023,
    IDS_UNSUPPORTED_OPERATOR = 10032,
    IDS_ERR_CONDITION_ON_OFF = 10033,
    IDS_CATEGORY_VORTAN = 10036,
    IDS_ERR_INFO_DATA_MISSING = 10038,
    IDS_CATEGORY_COMMON = 10045,
};

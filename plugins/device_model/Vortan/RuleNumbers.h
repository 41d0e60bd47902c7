#pragma once
// The numbers failing rules record in the failed-rule map. Only 3, 4, 6 and
// 8 are ever looked up; the others are recorded all the same.

#include <QtGlobal>

enum : quint32 {
    RULE_SECTION_COMMENTS = 1,
    RULE_DEVICE_ADDRESSES = 2,
    RULE_SYSTEM_AREA_LABELS = 3,
    RULE_SYSTEM_AREA_ADDRESSES = 4,
    RULE_SYSTEM_AREA_ITEMS = 5,
    RULE_MESSAGE_PARTS = 6,
    RULE_DEVICE_RANGES = 7,
    RULE_COMM_IF_INFO = 8,
    RULE_REFRESH_DATATYPES = 13,
    RULE_REFRESH_MIXING = 14,
    RULE_REFRESH_RANGES = 15,
    RULE_PARAM_INITIALIZE = 18,
    RULE_METHOD_CONDITIONS = 20,
};

#pragma once
// The controller device names that a device address may begin with, in
// index order, and the device group each one belongs to.

#include <QtGlobal>

struct ST_DEVICE_NAME {
    const char* name;
    int group;
};

inline constexpr quint32 DEVICE_NAME_COUNT = 32;

inline constexpr ST_DEVICE_NAME DEVICE_NAME_TABLE[DEVICE_NAME_COUNT] = {
    {"M", 2},  {"SM", 2}, {"L", 2},  {"F", 2},  {"V", 2},  {"MP", 2}, {"S", 2},  {"TR", 2},
    {"X", 3},  {"Y", 3},  {"FX", 3}, {"FY", 3}, {"B", 3},  {"SB", 3}, {"DX", 3}, {"DY", 3},
    {"YP", 3}, {"D", 4},  {"SD", 4}, {"FD", 4}, {"SG", 4}, {"VD", 4}, {"A", 4},  {"R", 4},
    {"ZR", 4}, {"SF", 4}, {"ER", 4}, {"W", 5},  {"SW", 5}, {"Q", 5},  {"G", 6},  {"SYS", 7},
};

#pragma once
// Texts that a menu of the resource module and the string table must spell
// alike: the frame finds the external-tools submenu by comparing them.

inline constexpr const char* TEXT_TOOLS_MENU = "&Tools";
inline constexpr const char* TEXT_EXTERNAL_TOOLS = "E&xternal Tools";

#pragma once
// The nine application looks (ids 210 to 218) as Qt styles and palettes.

inline constexpr int APPLOOK_FIRST = 210;
inline constexpr int APPLOOK_LAST = 218;
inline constexpr int APPLOOK_DEFAULT = 214;

bool IsApplicationLook(int id);
// Gives the whole application the look's style and palette; an id outside
// 210 to 218 changes nothing and gives false.
bool ApplyApplicationLook(int id);

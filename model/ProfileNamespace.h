#pragma once
// Namespace URIs of the two profile-format families. The writers, the
// reader's family recognition and the format plug-in share these.

inline constexpr const char* PROFILE_NAMESPACE_HOST = "http://tallisker.example";
// Main family: "<host>/kvdplus/ver4/".
inline constexpr const char* PROFILE_NAMESPACE_MAIN = "http://tallisker.example/kvdplus/ver4/";
inline constexpr const char* PROFILE_NAMESPACE_MAIN_PATH = "/kvdplus/ver4/";
// Second family: "<host>/Stelmo/rXM/2/".
inline constexpr const char* PROFILE_NAMESPACE_SECOND = "http://tallisker.example/Stelmo/rXM/2/";
inline constexpr const char* PROFILE_NAMESPACE_SECOND_PATH = "/Stelmo/rXM/2/";

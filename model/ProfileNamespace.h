#pragma once
// Namespace URIs of the two profile-format families. The writers, the
// reader's family recognition and the format plug-in share these.

#include <QString>

inline constexpr const char* PROFILE_NAMESPACE_HOST = "http://tallisker.example";
// Main family: "<host>/kvdplus/ver4/".
inline constexpr const char* PROFILE_NAMESPACE_MAIN = "http://tallisker.example/kvdplus/ver4/";
inline constexpr const char* PROFILE_NAMESPACE_MAIN_PATH = "/kvdplus/ver4/";
// Second family: "<host>/Stelmo/rXM/2/".
inline constexpr const char* PROFILE_NAMESPACE_SECOND = "http://tallisker.example/Stelmo/rXM/2/";
inline constexpr const char* PROFILE_NAMESPACE_SECOND_PATH = "/Stelmo/rXM/2/";

// Format family of a root namespace URI: 1 the second family, 2 the main
// family, 0 neither. A family is recognised by its URI without the version
// segment, found anywhere in the text (exact case), the second family first.
inline quint32 GetProfileFormatFamily(const QString& namespaceUri)
{
    const QString host = QString::fromLatin1(PROFILE_NAMESPACE_HOST);
    if (namespaceUri.contains(host + QStringLiteral("/Stelmo/rXM/")))
        return 1;
    if (namespaceUri.contains(host + QStringLiteral("/kvdplus/")))
        return 2;
    return 0;
}

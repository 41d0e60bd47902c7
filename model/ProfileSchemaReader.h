#pragma once
// The schema-validated profile reader: a profile file is checked against the
// format's XML schema before the document walk of the plain reader. The
// reading itself is the constructor of CMSF_Profile_ProfileData that takes a
// schema path pattern (model/ProfileModel.h).

#include <QString>

// The schema file for a document of the namespace: the pattern itself when it
// holds no "%s", else the pattern with "%s" replaced by the namespace's last
// path segment, a leading "ver" dropped ("http://host/kvdplus/ver4/" gives
// "4"). Empty when the namespace has no path at all. A segment that is not
// made of letters, digits and dots alone (or only of dots) would lead the
// path elsewhere: it throws CMSF_Profile_SchemaCheckException.
QString GetProfileSchemaPath(const QString& pattern, const QString& namespaceUri);

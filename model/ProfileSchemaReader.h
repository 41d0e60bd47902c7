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

// Why the schema check refuses a profile file: the validator's first
// complaint in its own words and the line of the file it names (0 for none),
// or why no check could be made (no schema for the file's namespace, a
// schema that cannot be used). An empty reason when the check passes the
// file, and when the file does not parse at all (the parser says why). The
// readers' exception carries no text: this asks the check again.
struct ST_PROFILE_SCHEMA_REFUSAL {
    int nLine = 0;
    QString strReason;
};
ST_PROFILE_SCHEMA_REFUSAL DescribeSchemaRefusal(const QString& strPath, const QString& strSchemaPathPattern);

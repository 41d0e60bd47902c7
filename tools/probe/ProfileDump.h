#pragma once
// The text form of a whole profile, one line per node, indented by depth.

#include <QString>

class CMSF_Profile_ProfileData;

// Loads every part first; a part whose loading fails is marked "load=failed".
QString DumpProfile(CMSF_Profile_ProfileData& profile);

// Text in double quotes with \n, \r, \t, \\ and \" escaped.
QString QuoteForDump(const QString& text);

#pragma once
// The profile-file writer: the delivered form of a profile, with the fixed
// selection of part types per section type and of item types per part type
// that the format defines. Empty values and working notes (REMARK) stay in
// the project file.

#include "plugin_api/PluginRecords.h"

#include <QString>

class CMSF_Profile_ProfileData;
class CProfileFileContent;
class IProfilePlugin;

class CProfileWriter
{
public:
    // The plug-in names the namespace and the schema for its current mode.
    explicit CProfileWriter(IProfilePlugin& plugin) : m_plugin(plugin) {}

    // 1 when the file was written; every failure throws. The profile changes
    // only by trimmed comments and by parts loaded on the way. pLeftOut, when
    // given, gets the values with text the written file leaves out.
    int Save(const QString& path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut = nullptr);
    // Writes a content made already, as it stands.
    int Write(const QString& path, const CProfileFileContent& content, CLeftOutValueArray* pLeftOut = nullptr);

private:
    IProfilePlugin& m_plugin;
};

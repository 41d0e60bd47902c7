#pragma once
// The probe's plug-in subcommands: what one library says about itself, and
// a whole check with the plug-ins of the build's program folder.

#include "core/ProfileFileRoad.h"

#include <QStringList>

// The probe's steps of the profile file's road: the check at once, a
// plug-in's failure thrown; an export writes its one file to the path given.
class CProbeRoadSteps : public CProfileFileRoadSteps
{
public:
    explicit CProbeRoadSteps(QString path = QString()) : m_strPath(std::move(path)) {}
    int RunCheck(const CCommonUtility& service, CProfileFileRoad& road, CCheckMessageArray& messages) override;
    bool ChoosePaths(const CCommonUtility& service, CProfileFileRoad& road, const QString& proposal,
                     bool bFromDeviceInfo, const QStringList& needed, QStringList& paths) override;

private:
    QString m_strPath;
};

// DriveProfileFileRoad, whose every way short of its goal (a missing
// section named, a check not run, an export not written) is thrown as the
// probe's error.
int DriveProbeRoad(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                   const ST_PROFILE_FILE_ROAD_REQUEST& request, CProbeRoadSteps& steps,
                   ST_PROFILE_FILE_ROAD_RESULT& result);

// plugin LIB: binds LIB as the plug-in manager binds it and prints its
// description; a device-model plug-in also prints its predefined elements.
int RunPluginCommand(const QStringList& args);

// check IN [--mode N | --model FILE]: loads the program folder's plug-ins,
// opens IN as the window's File > Open does, refusing what it refuses, and
// prints one line per message of F7's check.
int RunCheckCommand(const QStringList& args);

// new OUT [--model FILE]: a new profile from the program folder's first profile type,
// written as a project file.
int RunNewCommand(const QStringList& args);

#pragma once
// What the probe's plug-in commands share: the program folder they work in,
// the program's string table for the length of a command, the program's
// service object, and the choice a user makes in the system-setting dialog.

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"

#include <QString>

#include <memory>

// The program folder whose texts, plug-ins and settings the probe uses:
// TALLISKER_PROBE_PROGRAM_DIR when set (an installed program folder, or a
// test's own), else the build's.
QString ProbeProgramFolder();

// The program's own texts (the plug-in manager, the check and the import
// use them), selected while the object lives.
class CProgramStrings
{
public:
    CProgramStrings();
    ~CProgramStrings();
    CProgramStrings(const CProgramStrings&) = delete;
    CProgramStrings& operator=(const CProgramStrings&) = delete;

private:
    std::unique_ptr<CResourceModule> m_pModule;
};

// The program's service object over the probe's program folder. The
// profiles go before the libraries whose plug-ins read, filled or checked
// them: a command's own in m_pProfile, the service's current one.
class CProbeService
{
public:
    CProbeService() : m_service(ProbeProgramFolder()) {}
    ~CProbeService()
    {
        m_pProfile.reset();
        m_service.CloseProfile();
        m_service.UnloadPlugins();
        m_service.FreeSettings();
    }
    CProbeService(const CProbeService&) = delete;
    CProbeService& operator=(const CProbeService&) = delete;

    CCommonUtility m_service;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
};

// The profile type and the one device model the window would work with:
// with a device model named, the first profile type of the program folder
// with only that model; else the type and model of the program folder's
// settings, loaded as the window's start-up loads them; with no type
// configured there, the first type with its first device model (the
// system-setting dialog takes one model). The other libraries go and the
// format plug-in learns the kind.
void ChooseProfileType(CCommonUtility& service, const QString& modelFile);

// Opens the file as the window's File > Open does (OpenProfile,
// core/ProfileOpening.h) with the service's profile type and device model:
// what that open refuses is thrown as the probe's error, one line naming the
// file and the reason the open gives.
std::unique_ptr<CMSF_Profile_ProfileData> OpenAsTheWindowDoes(const CCommonUtility& service, const QString& path);

#pragma once
// The service interface of a device-model plug-in, operations in their fixed order.

#include "plugin_api/PluginRecords.h"

class CMSF_Profile_ProfileData;
class CProfileFileContent;

class IDeviceModelPlugin
{
public:
    virtual void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) = 0;
    virtual int IsTargetProfile(QString profilePluginName, int version) = 0;
    virtual int CheckPluginSelection(CPluginInfoArray* pSelection) = 0;
    virtual void CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile) = 0;
    virtual void GetCommIfElements(CElemInfoArray* pRows) = 0;
    virtual int IsTargetCommIF(QString commIfType) = 0;
    virtual void GetDeviceInfoElements(CElemInfoArray* pRows) = 0;
    // Whether the plug-in takes the profile file's content that the program
    // makes once (model/KeptContent.h): 1 for one that serves CheckContent.
    // A plug-in that takes none (0, the default) is given, for each
    // CheckProfile, a profile of its own, as IProfilePlugin::TakesContent
    // says.
    virtual int TakesContent() { return 0; }
    // The check of the content the format check judged and the writer
    // writes; called only where TakesContent() gives 1, and stated by every
    // plug-in. The content is read-only, and nothing in it leads to the
    // project.
    virtual void CheckContent(CCheckMessageArray* pMessages, const CProfileFileContent* pContent) = 0;

protected:
    // Only the library that made the object destroys it (export DeleteInstance).
    ~IDeviceModelPlugin() = default;
};

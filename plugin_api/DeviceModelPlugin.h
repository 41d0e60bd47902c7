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
    // The check of a profile file's content that the program made once
    // (model/KeptContent.h) from pMadeFrom, the content the format check
    // judged and the writer writes. pMadeFrom is whole (IProfilePlugin's
    // content entries say what it holds): a plug-in that takes no content is
    // given it through CheckProfile, and makes the same content of it.
    virtual void CheckContent(CCheckMessageArray* pMessages, CProfileFileContent* pContent,
                              CMSF_Profile_ProfileData* pMadeFrom)
    {
        (void)pContent;
        CheckProfile(pMessages, pMadeFrom);
    }

protected:
    // Only the library that made the object destroys it (export DeleteInstance).
    ~IDeviceModelPlugin() = default;
};

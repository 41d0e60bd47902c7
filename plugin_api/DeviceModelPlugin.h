#pragma once
// The service interface of a device-model plug-in, operations in their fixed order.

#include "plugin_api/PluginRecords.h"

class CMSF_Profile_ProfileData;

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

protected:
    // Only the library that made the object destroys it (export DeleteInstance).
    ~IDeviceModelPlugin() = default;
};

#pragma once
// Plug-in objects that answer every call with nothing, for tests and fixture
// libraries: a test's own plug-in derives from one and overrides only the
// calls it is about. The format stub names the project and profile
// extensions ("kvdproj", "kvdp"), is enabled, lets every element be deleted
// and takes every label; the device-model stub passes every selection and
// serves no profile type and no communication interface.

#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

class CStubProfilePlugin : public IProfilePlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO*) override {}
    int IsEnabled() override { return 1; }
    void Reserved() override {}
    void GetExtensions(QString* pair) override
    {
        pair[0] = QStringLiteral("kvdproj");
        pair[1] = QStringLiteral("kvdp");
    }
    QString GetSchemaFileName(QString) override { return {}; }
    int SaveProfileXml(QString, CMSF_Profile_ProfileData*, CLeftOutValueArray*) override { return 0; }
    int CreateArchive(QString, QStringList*, QString) override { return 0; }
    void BuildNewProfileItems(CElemInfoArray*, CElemInfoArray*) override {}
    void GetBlockInfoElements(CElemInfoArray*) override {}
    void GetCommIfInfoElements(CElemInfoArray*) override {}
    QString GetNamespace() override { return {}; }
    void RunCheck(QObject*, CMSF_Profile_ProfileData*, CCheckMessageArray*) override {}
    void SetMode(int) override {}
    void GetAddMenuInfo(CAddMenuInfoArray*) override {}
    void GetPartMembers(int, QList<quint32>&) override {}
    void GetAddableParts(int, QList<quint32>&, quint8) override {}
    int IsElementDeletable(CMSF_Profile_ElemInfo*) override { return 1; }
    int CheckLabelName(QString, int) override { return 0; }
    QString GetDatatypeList() override { return {}; }
    void RunContentCheck(QObject*, const CProfileFileContent*, CCheckMessageArray*) override {}
    int SaveContentXml(QString, const CProfileFileContent*, CLeftOutValueArray*) override { return 0; }
};

class CStubDeviceModelPlugin : public IDeviceModelPlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO*) override {}
    int IsTargetProfile(QString, int) override { return 0; }
    int CheckPluginSelection(CPluginInfoArray*) override { return 1; }
    void CheckProfile(CCheckMessageArray*, CMSF_Profile_ProfileData*) override {}
    void GetCommIfElements(CElemInfoArray*) override {}
    int IsTargetCommIF(QString) override { return 0; }
    void GetDeviceInfoElements(CElemInfoArray*) override {}
    void CheckContent(CCheckMessageArray*, const CProfileFileContent*) override {}
};

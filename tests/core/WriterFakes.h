#pragma once
// Plug-in objects for the writers' tests: a format plug-in that names the
// main family's namespace and hands out element templates, and a device-model
// plug-in that adds DEVICE_INFO rows.

#include "model/ProfileNamespace.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"

#include <QString>

#include <ostream>

// GoogleTest prints a QString in quotes in a failure message.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class CFakeFormatPlugin final : public IProfilePlugin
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
    QString GetSchemaFileName(QString extension) override
    {
        return extension == QLatin1String("kvdp") ? QStringLiteral("KVDPSchema.xsd") : QString();
    }
    int SaveProfileXml(QString, CMSF_Profile_ProfileData*) override { return 0; }
    int CreateArchive(QString, QStringList*, QString) override { return 0; }
    void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) override
    {
        *pFileInfo = m_arrFileRows;
        *pDeviceInfo = m_arrDeviceRows;
    }
    void GetBlockInfoElements(CElemInfoArray*) override {}
    void GetCommIfInfoElements(CElemInfoArray*) override {}
    QString GetNamespace() override { return QString::fromLatin1(PROFILE_NAMESPACE_MAIN); }
    void RunCheck(QObject*, CMSF_Profile_ProfileData*, CCheckMessageArray*) override {}
    void SetMode(int) override {}
    void GetAddMenuInfo(CAddMenuInfoArray*) override {}
    void GetPartMembers(int, QList<quint32>&) override {}
    void GetAddableParts(int, QList<quint32>&, quint8) override {}
    int IsElementDeletable(CMSF_Profile_ElemInfo*) override { return 1; }
    int CheckLabelName(QString, int) override { return 0; }
    QString GetDatatypeList() override { return {}; }

    CElemInfoArray m_arrFileRows;
    CElemInfoArray m_arrDeviceRows;
};

class CFakeDeviceModelPlugin final : public IDeviceModelPlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO*) override {}
    int IsTargetProfile(QString, int) override { return 1; }
    int CheckPluginSelection(CPluginInfoArray*) override { return 1; }
    void CheckProfile(CCheckMessageArray*, CMSF_Profile_ProfileData*) override {}
    void GetCommIfElements(CElemInfoArray*) override {}
    int IsTargetCommIF(QString) override { return 1; }
    // Appends, so a list that is not fresh would show.
    void GetDeviceInfoElements(CElemInfoArray* pRows) override { pRows->append(m_arrDeviceRows); }

    CElemInfoArray m_arrDeviceRows;
};

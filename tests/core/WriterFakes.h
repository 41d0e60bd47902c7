#pragma once
// Plug-in objects for the writers' tests: a format plug-in that names the
// main family's namespace and hands out element templates, and a device-model
// plug-in that adds DEVICE_INFO rows.

#include "model/ProfileNamespace.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QString>

#include <ostream>

// GoogleTest prints a QString in quotes in a failure message.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class CFakeFormatPlugin final : public CStubProfilePlugin
{
public:
    QString GetSchemaFileName(QString extension) override
    {
        return extension == QLatin1String("kvdp") ? QStringLiteral("KVDPSchema.xsd") : QString();
    }
    void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) override
    {
        *pFileInfo = m_arrFileRows;
        *pDeviceInfo = m_arrDeviceRows;
    }
    QString GetNamespace() override { return QString::fromLatin1(PROFILE_NAMESPACE_MAIN); }

    CElemInfoArray m_arrFileRows;
    CElemInfoArray m_arrDeviceRows;
};

class CFakeDeviceModelPlugin final : public CStubDeviceModelPlugin
{
public:
    int IsTargetProfile(QString, int) override { return 1; }
    int IsTargetCommIF(QString) override { return 1; }
    // Appends, so a list that is not fresh would show.
    void GetDeviceInfoElements(CElemInfoArray* pRows) override { pRows->append(m_arrDeviceRows); }

    CElemInfoArray m_arrDeviceRows;
};

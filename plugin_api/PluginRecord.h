#pragma once
// What the service object keeps per loaded plug-in library. These records
// stay in the program: no plug-in ever sees them.

#include <QString>

#include <memory>

class CPluginLibrary;
class IProfilePlugin;
class IDeviceModelPlugin;

// A loaded profile-format plug-in.
struct _ST_DLL_PROFILE {
    std::shared_ptr<CPluginLibrary> pModule;  // null once released
    IProfilePlugin* pPlugin = nullptr;        // the library's service object
    qint32 nVersion = 0;                      // from the plug-in's description
    QString strName;                          // self-name
    qint32 nVersion2 = 0;                     // stored only
    QString strDisplayName;
    QString strFileName;                      // without folder
    qint32 nKind = 0;
};

// A loaded device-model plug-in; the same fields.
struct _ST_DLL_DEVICE_MODEL {
    std::shared_ptr<CPluginLibrary> pModule;
    IDeviceModelPlugin* pPlugin = nullptr;
    qint32 nVersion = 0;
    QString strName;
    qint32 nVersion2 = 0;
    QString strDisplayName;
    QString strFileName;
    qint32 nKind = 0;
};

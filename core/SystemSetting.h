#pragma once
// The settings record and the profile-type records it points to. The
// service object owns them; the settings file fills them.

#include <QList>
#include <QString>

// One device-model plug-in of a profile type.
struct _PROFILE_CONTENT {
    QString Name;          // not used by the profile-type operations
    QString Value;         // file name of the device-model plug-in library
    QString DisplayValue;  // its display name, possibly with a version tag
    quint32 Version = 0;   // major in the high, minor in the low 16 bits
};

// One profile-format plug-in together with the device-model plug-ins that
// accept it. Owns its content records.
struct _PROFILE_TYPE {
    QString Name;          // not used by the profile-type operations
    QString Value;         // file name of the profile-format plug-in library
    QString DisplayValue;  // its display name
    QList<_PROFILE_CONTENT*> Contents;
};

// The settings record. Owns its current profile type.
struct _ST_SYSTEM_SETTING {
    QString Language;
    _PROFILE_TYPE* pProfileType = nullptr;  // the type start-up loads
    QString ShowOpenMessage;                // "1" or "0"; empty means "1"
};

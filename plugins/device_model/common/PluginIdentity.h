#pragma once
// Who a device-model plug-in says it is, and the description record filled
// from it. Each plug-in keeps its own identity.

#include "plugin_api/PluginRecords.h"

struct ST_PLUGIN_IDENTITY {
    qint32 nVersion;   // major in the high, minor in the low 16 bits
    const char* name;  // the self-name IsTargetProfile is asked about
    qint32 nVersion2;  // stored by the program only
    qint32 nKind;
};

// Fills every identity field of info; it carries no strings of its own.
void FillPluginInfo(_ST_CT_PLUGININFO& info, const ST_PLUGIN_IDENTITY& identity, const QString& displayName);

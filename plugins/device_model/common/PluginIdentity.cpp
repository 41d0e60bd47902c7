/*
 * Copies the fixed identity of a plug-in and its run-time display name into a record, emptying the
 * record's string list.
 */
#include "plugins/device_model/common/PluginIdentity.h"

void FillPluginInfo(_ST_CT_PLUGININFO& info, const ST_PLUGIN_IDENTITY& identity, const QString& displayName)
{
    info.nVersion = identity.nVersion;
    info.strName = QString::fromLatin1(identity.name);
    info.nVersion2 = identity.nVersion2;
    info.strDisplayName = displayName;
    info.vecStrings.clear();
    info.nKind = identity.nKind;
}

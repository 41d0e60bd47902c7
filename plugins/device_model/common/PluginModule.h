#pragma once
// What the shared device-model code needs of the plug-in that links it: the
// plug-in's own string table. Each plug-in defines GetPluginStringTable once.

#include "platform/StringTable.h"

const CStringTable& GetPluginStringTable();

// The text of a string id of the current table; empty when it has none.
inline QString LoadStringOrEmpty(unsigned id)
{
    return LoadResourceString(id);
}

#pragma once
// The predefined members of a new communication-interface information part,
// built from a plug-in's table of rows. Each plug-in keeps its own table.

#include "plugin_api/PluginRecords.h"

#include <span>

// One predefined member: its label, the string ids of its name, category and
// comment, its data type and, when it has one, its predefined value.
struct ST_COMM_IF_ELEMENT {
    const char* label;
    unsigned nameId;
    unsigned categoryId;
    unsigned commentId;
    const char* dataType;
    const char* data = nullptr;
};

// The rows for elements, texts loaded from the current string table (select
// the plug-in's own with CModuleStateGuard first). servedType, when given, is
// the communication-interface type the plug-in serves and becomes the first
// row's value.
CElemInfoArray MakeCommIfElementRows(std::span<const ST_COMM_IF_ELEMENT> elements,
                                     const char* servedType = nullptr);

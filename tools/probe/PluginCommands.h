#pragma once
// The probe's plug-in subcommands: what one library says about itself, and
// a whole check with the plug-ins of the build's program folder.

#include <QStringList>

// plugin LIB: binds LIB as the plug-in manager binds it and prints its
// description; a device-model plug-in also prints its predefined elements.
int RunPluginCommand(const QStringList& args);

// check IN [--mode N]: reads IN, loads the program folder's plug-ins and
// prints one line per check message.
int RunCheckCommand(const QStringList& args);

// new OUT [--model FILE]: a new profile from the program folder's first profile type,
// written as a project file.
int RunNewCommand(const QStringList& args);

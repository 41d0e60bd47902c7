#pragma once
// The probe's import subcommand: a device description turned into a new
// profile exactly as the program's import does it.

#include <QStringList>

// import FILE OUT [--model FILE]: imports FILE with the program folder's
// first profile type (with only the named device model), prints the result,
// the message, its icon and the output pane's lines, and writes the new
// profile to OUT as a project file. 0 when a profile was written.
int RunImportCommand(const QStringList& args);

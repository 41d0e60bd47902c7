#pragma once
// The probe's cmd-rows subcommand: the command-information editor's load of
// a profile, shown as its row tree, and optionally what its OK writes.

#include <QStringList>

// cmd-rows FILE [--resave OUT] [--model FILE]: reads FILE with the kind of
// the program folder's first profile type (with only the named device model),
// loads the command rows as the editor does and prints the load status, the
// messages shown and the rows, one a line, indented by depth. --resave
// removes the generated data and writes the rows again as the command list's
// OK does, prints that status and the document's history, and writes the
// profile to OUT as a project file. 0 when everything succeeded.
int RunCmdRowsCommand(const QStringList& args);

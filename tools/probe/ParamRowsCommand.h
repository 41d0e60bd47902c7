#pragma once
// The probe's param-rows subcommand: the parameter editor's opening of a
// profile, shown as its rows, and optionally what its OK writes.

#include <QStringList>

// param-rows FILE [--regenerate OUT] [--model FILE]: reads FILE with the
// kind of the program folder's first profile type (with only the named
// device model), opens the parameter rows as the editor does and prints the
// opening's outcome, the messages shown and the rows, one a line.
// --regenerate runs OK's steps after its confirmation on the rows read back
// (groups, removal of the generated information, generation, the
// automatic-setting elements), prints that status and the history, and
// writes the profile to OUT as a project file. 0 when everything succeeded.
int RunParamRowsCommand(const QStringList& args);

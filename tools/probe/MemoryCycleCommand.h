#pragma once
#include <QStringList>

// memory-cycle IN OUT [--cycles N]: opens IN as the window's File > Open
// does (refusing what it refuses), exports it to OUT as a profile
// file through the format plug-in and closes it, N times (10 unless given),
// printing the process's memory before the first open and after each close.
int RunMemoryCycleCommand(const QStringList& args);

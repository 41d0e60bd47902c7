#pragma once
// The entries of one folder, read through the folder's descriptor so that a
// sweep can look at each entry without following it anywhere.

#include <QByteArray>

#include <functional>

// Calls visit with the folder's descriptor and the name of each entry of the
// folder (".", ".." included), for sweeps of what killed writers left there.
// A folder that cannot be read has no entries.
void ForEachFolderEntry(const QByteArray& folder, const std::function<void(int dirFd, const char* name)>& visit);

/*
 * Walks one folder, lending the callback a descriptor that stays open only until the walk ends.
 */
#include "platform/FolderEntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

void ForEachFolderEntry(const QByteArray& folder, const std::function<void(int dirFd, const char* name)>& visit)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    // From here the stream owns dirFd and closedir closes it; only on failure is a separate close
    // needed.
    DIR* pDir = ::fdopendir(dirFd);
    if (!pDir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* pEntry = ::readdir(pDir))
        visit(dirFd, pEntry->d_name);
    ::closedir(pDir);
}

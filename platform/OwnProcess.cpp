#include "platform/OwnProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

QByteArray ProgramFilePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    QByteArray path(buffer, static_cast<qsizetype>(length));
    // When the file was replaced or removed while the program runs (an
    // upgrade in place), the link names it with " (deleted)" after its path;
    // that path is still the program's own, in the program's own folder. A
    // program whose file name really ends so is still there under it.
    static constexpr QByteArrayView kDeleted = " (deleted)";
    struct stat running {};
    struct stat named {};
    const bool bNamedAsItIs = ::stat(path.constData(), &named) == 0 && ::stat("/proc/self/exe", &running) == 0
                              && named.st_dev == running.st_dev && named.st_ino == running.st_ino;
    if (!bNamedAsItIs && path.size() > kDeleted.size() && path.endsWith(kDeleted))
        path.chop(kDeleted.size());
    return path;
}

namespace {

// -1 until noted.
int g_nStandardOutputAtStart = -1;

bool IsOpenNow()
{
    return ::fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

}  // namespace

void NoteStandardOutput()
{
    g_nStandardOutputAtStart = IsOpenNow() ? 1 : 0;
    if (g_nStandardOutputAtStart == 0) {
        const int fd = ::open("/dev/null", O_WRONLY);
        if (fd >= 0 && fd != STDOUT_FILENO) {
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        }
    }
}

bool IsStandardOutputOpen()
{
    return g_nStandardOutputAtStart < 0 ? IsOpenNow() : g_nStandardOutputAtStart == 1;
}

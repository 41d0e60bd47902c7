/*
 * Answers questions about running processes from /proc: the walk hands its visitor an object
 * holding just a process id, and that object's methods look up the process's entries when called.
 */
#include "platform/UserProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

uint CurrentUserId()
{
    return static_cast<uint>(::geteuid());
}

QString CUserProcess::Entry(const char* name) const
{
    return QStringLiteral("/proc/%1/").arg(m_nPid) + QLatin1String(name);
}

QString CUserProcess::Image() const
{
    return QFile::symLinkTarget(Entry("exe"));
}

QString CUserProcess::WorkingFolder() const
{
    return QFile::symLinkTarget(Entry("cwd"));
}

QByteArray CUserProcess::CommandLine() const
{
    QFile file(Entry("cmdline"));
    // The system reports size 0 for this entry, so it is read to its end, not by size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AnyUserProcess(const std::function<bool(const CUserProcess&)>& visit)
{
    const uint nUser = CurrentUserId();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool bPid = false;
        // "1234" converts; names such as "self" or "sys" fail and are skipped before their owner
        // is looked up.
        const qint64 nPid = entry.toLongLong(&bPid);
        // A process's folder belongs to the user it runs as.
        if (!bPid || QFileInfo(QStringLiteral("/proc/") + entry).ownerId() != nUser)
            continue;
        if (visit(CUserProcess(nPid)))
            return true;
    }
    return false;
}

QStringList SystemShells()
{
    QStringList shells;
    ::setusershell();
    // Each name is copied at once, since endusershell may free the list it points into.
    while (const char* shell = ::getusershell())
        shells.append(QFile::decodeName(shell));
    ::endusershell();
    return shells;
}

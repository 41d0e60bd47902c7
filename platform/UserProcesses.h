#pragma once
// The running processes of the user this program runs as, as the system's
// process table shows them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The user the program acts as (its effective user id).
uint CurrentUserId();

// One running process. Each value is read when asked for; a process that
// ends meanwhile, or that the system hides, gives empty values.
class CUserProcess
{
public:
    explicit CUserProcess(qint64 nPid) : m_nPid(nPid) {}

    qint64 Pid() const { return m_nPid; }
    // The program file it runs, links resolved.
    QString Image() const;
    // The folder relative arguments are taken from.
    QString WorkingFolder() const;
    // The arguments, each ended by a NUL, as the system keeps them.
    QByteArray CommandLine() const;

private:
    QString Entry(const char* name) const;
    qint64 m_nPid;
};

// Calls visit for each running process of the current user until it returns
// true; true when one did.
bool AnyUserProcess(const std::function<bool(const CUserProcess&)>& visit);

// The shells the system offers its users, as listed (links not resolved).
QStringList SystemShells();

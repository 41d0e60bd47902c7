#pragma once
// The memory the process holds now, as the kernel counts it, for the
// benchmarks that watch it level off.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

// Resident memory (VmRSS) in kB; -1 where it cannot be read.
inline long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

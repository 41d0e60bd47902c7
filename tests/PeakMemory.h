#pragma once
// The most memory the process held at once, as the kernel counts it: for
// tests that a reader of foreign data refuses it without memory of the size
// the data claims, which a reader that believed it would take by hundreds of
// megabytes.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

namespace peak_memory {

// The peak since the last ResetPeak, in bytes; -1 where it cannot be read.
inline qint64 PeakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Starts the peak afresh at what the process holds now; false where the
// kernel does not offer it.
inline bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

}  // namespace peak_memory

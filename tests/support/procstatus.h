#pragma once

#include <QByteArray>
#include <QFile>

// One memory figure of this process from /proc/self/status, in kilobytes: "VmHWM" (the peak
// resident memory), "VmSize" (the address space) and so on. -1 when it cannot be read.
inline qint64 procStatusKilobytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// What a started process costs, read from the process itself: its peak
// resident memory and the shared libraries it has loaded. Only Qt Core, so
// that the plain program of the start benchmark can use it too.

#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <cstdio>

namespace qov::bench {

// The high-water mark of this process's own resident memory in KiB, 0 when
// the system does not tell (getrusage would also count the process it was
// forked from).
inline long long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return 0;
}

// The shared library files mapped into this process (the program's plugins
// and modules included).
inline int LoadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && (line.endsWith(".so") || line.contains(".so.")))
            files.insert(line.mid(path));
    }
    return int(files.size());
}

// Prints "<peak KiB> <libraries>" on the standard output; the exit code.
inline int PrintStartFigures()
{
    const long long peak = PeakResidentKiB();
    if (peak <= 0)
        return 1;
    std::printf("%lld %d\n", peak, LoadedLibraries());
    return 0;
}

}  // namespace qov::bench

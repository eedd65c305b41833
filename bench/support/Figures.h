#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

// What every benchmark shares: the figure lines bench/run collects, and the process's memory.
namespace bench {

// One line per figure: "figure NAME VALUE UNIT".
inline void figure(const QString& name, double value, const char* unit, int decimals = 1)
{
    std::printf("figure %s %.*f %s\n", qPrintable(name), decimals, value, unit);
    std::fflush(stdout);
}

// "1k", "1m", "20k": the size a figure was taken at, as its name ends.
inline QString sizeName(long long n)
{
    if (n >= 1000000 && n % 1000000 == 0)
        return QString::number(n / 1000000) + QLatin1Char('m');
    if (n >= 1000 && n % 1000 == 0)
        return QString::number(n / 1000) + QLatin1Char('k');
    return QString::number(n);
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

inline qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

inline qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

// Starts the peak (VmHWM) anew from the present resident size.
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace bench

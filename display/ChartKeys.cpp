#include "display/ChartKeys.h"

namespace {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 JulianDayOfEpoch = 2440588;
// Time-zone transitions lie months apart; none can start and end within this stretch.
constexpr qint64 Stretch = 15 * 60 * 1000;

// The wall-clock reading of a date-time as milliseconds, as if it were UTC.
qint64 wallMSecs(const QDateTime& dateTime)
{
    return (dateTime.date().toJulianDay() - JulianDayOfEpoch) * MSecsPerDay +
           dateTime.time().msecsSinceStartOfDay();
}

qint64 floorTo(qint64 value, qint64 step)
{
    const qint64 rest = value % step;
    return rest < 0 ? value - rest - step : value - rest;
}

} // namespace

double ChartKeys::key(const QDateTime& dateTime)
{
    if (dateTime.timeSpec() != Qt::LocalTime || !dateTime.isValid())
        return dateTime.toMSecsSinceEpoch() / 1000.0;
    const qint64 local = wallMSecs(dateTime);
    const bool daylight = dateTime.isDaylightTime();
    if (local >= m_localBegin && local < m_localEnd && daylight == m_daylight)
        return (local - m_offset) / 1000.0;
    if (!refresh(dateTime, local))
        return dateTime.toMSecsSinceEpoch() / 1000.0;
    return (local - m_offset) / 1000.0;
}

// Learns the offset at `dateTime` and, when the whole stretch of local time around it has that
// offset (both of its ends convert back with it), keeps it for the stretch.
bool ChartKeys::refresh(const QDateTime& dateTime, qint64 local)
{
    m_localBegin = m_localEnd = 0;
    const qint64 epoch = dateTime.toMSecsSinceEpoch();
    const qint64 offset = local - epoch;
    const bool daylight = dateTime.isDaylightTime();
    const qint64 begin = floorTo(local, Stretch);
    const qint64 end = begin + Stretch;
    for (const qint64 at : {begin, end - 1}) {
        const QDateTime probe = QDateTime::fromMSecsSinceEpoch(at - offset, Qt::LocalTime);
        if (wallMSecs(probe) != at || probe.isDaylightTime() != daylight)
            return false;
    }
    m_localBegin = begin;
    m_localEnd = end;
    m_offset = offset;
    m_daylight = daylight;
    return true;
}

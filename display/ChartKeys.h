#pragma once

#include <QDateTime>

// The chart's key of a record time: seconds since the epoch, as
// QCPAxisTickerDateTime::dateTimeToKey gives it. For a local time Qt asks the C library, which
// looks at the time-zone file on every call; here the offset of a stretch of local time that no
// time-zone transition crosses is remembered, so the times of a table convert by subtraction.
class ChartKeys
{
public:
    double key(const QDateTime& dateTime);

private:
    bool refresh(const QDateTime& dateTime, qint64 local);

    // Local times in [m_localBegin, m_localEnd) with the daylight-saving flag m_daylight are
    // m_offset milliseconds ahead of the epoch.
    qint64 m_localBegin = 0;
    qint64 m_localEnd = 0;
    qint64 m_offset = 0;
    bool m_daylight = false;
};

// Chart keys of record times must be the keys Qt gives, across every time-zone transition.
// The zones are POSIX rules, so no time-zone database is needed.
#include "display/ChartKeys.h"

#include <QTest>

#include <ctime>

namespace {

constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Hour = 60 * Minute;

double qtKey(const QDateTime& dateTime)
{
    return dateTime.toMSecsSinceEpoch() / 1000.0;
}

void setZone(const QByteArray& zone)
{
    qputenv("TZ", zone);
    tzset();
}

} // namespace

class TestChartKeys : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void sameAsQt_data();
    void sameAsQt();
    void otherSpecsPassThrough();

private:
    QByteArray m_zone = qgetenv("TZ");
    bool m_zoneSet = qEnvironmentVariableIsSet("TZ");
};

void TestChartKeys::cleanupTestCase()
{
    if (m_zoneSet)
        setZone(m_zone);
    else
        qunsetenv("TZ");
    tzset();
}

void TestChartKeys::sameAsQt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("from"); // UTC
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("count");
    const QByteArray central = "CET-1CEST,M3.5.0,M10.5.0/3";
    const QByteArray eastern = "EST5EDT,M3.2.0,M11.1.0";
    const QByteArray lordHowe = "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"; // half an hour of daylight saving
    const auto utc = [](int year, int month, int day, int hour) {
        return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC);
    };
    // A minute and a bit apart, so that every stretch is entered at many points.
    QTest::newRow("central Europe, spring forward") << central << utc(2026, 3, 29, 0) << Minute + 1234 << 240;
    QTest::newRow("central Europe, fall back") << central << utc(2026, 10, 25, 0) << Minute + 1234 << 240;
    QTest::newRow("eastern America, fall back") << eastern << utc(2026, 11, 1, 4) << Minute + 777 << 240;
    QTest::newRow("transitions at odd times") << QByteArray("CET-1CEST,M3.5.0/2:07:30,M10.5.0/3:07:30")
                                              << utc(2026, 10, 25, 0) << Minute + 1234 << 240;
    // Standard time put back half an hour: the same wall time twice, neither of them daylight saving.
    // Only the time-zone database knows such a change; without it the row tests plain UTC.
    QTest::newRow("Pyongyang 2015, standard time put back")
        << QByteArray(":Asia/Pyongyang") << utc(2015, 8, 14, 13) << Minute + 1234 << 240;
    QTest::newRow("Lord Howe, half-hour shift") << lordHowe << utc(2026, 4, 4, 13) << Minute + 4321 << 240;
    QTest::newRow("central Europe, a year in big steps")
        << central << utc(2026, 1, 1, 0) << 3 * Hour + 17 << 2920;
    QTest::newRow("a quarter-second stream over a transition")
        << central << utc(2026, 10, 25, 0) << qint64(250) << 4 * 3600 * 4;
}

// Times as the decoder makes them (from the clock) and as a user's table may hold them (from a local
// date and time, the skipped and the repeated hour included), each followed by the time an hour
// later (the same wall time on the other side of a fall-back), in order, then backwards.
void TestChartKeys::sameAsQt()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, from);
    QFETCH(qint64, step);
    QFETCH(int, count);
    setZone(zone);

    QList<QDateTime> times;
    for (int i = 0; i < count; ++i) {
        const qint64 at = from.toMSecsSinceEpoch() + i * step;
        const QDateTime clock = QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime);
        times << clock << QDateTime(clock.date(), clock.time(), Qt::LocalTime)
              << QDateTime::fromMSecsSinceEpoch(at + Hour, Qt::LocalTime);
    }
    ChartKeys keys;
    for (int pass = 0; pass < 2; ++pass) {
        for (const QDateTime& time : qAsConst(times)) {
            if (keys.key(time) != qtKey(time))
                QFAIL(qPrintable(QStringLiteral("%1 (%2): %3 instead of %4")
                                     .arg(time.toString(Qt::ISODateWithMs), time.timeZoneAbbreviation())
                                     .arg(keys.key(time), 0, 'f', 3)
                                     .arg(qtKey(time), 0, 'f', 3)));
        }
        std::reverse(times.begin(), times.end());
    }
}

void TestChartKeys::otherSpecsPassThrough()
{
    setZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDateTime utc(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
    ChartKeys keys;
    keys.key(utc.toLocalTime());
    QCOMPARE(keys.key(utc), qtKey(utc));
    QCOMPARE(keys.key(utc.toOffsetFromUtc(-7 * 3600)), qtKey(utc));
    QCOMPARE(keys.key(QDateTime()), qtKey(QDateTime()));
}

QTEST_GUILESS_MAIN(TestChartKeys)
#include "tst_chartkeys.moc"

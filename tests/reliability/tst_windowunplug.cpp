// The instrument unplugged again and again under one window, and the window closed while the link
// is busy: every loss is reported once, nothing the tables hold is lost, and threads and open
// files do not pile up.
#include "support/FrameBuilder.h"
#include "support/SimSession.h"
#include "window/Prompt.h"
#include "window/WindowHarness.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTableView>

namespace {

// Threads and open files of this process.
struct Resources
{
    int threads = 0;
    int files = 0;

    bool operator==(const Resources& other) const { return threads == other.threads && files == other.files; }
};

Resources resources()
{
    const QDir::Filters entries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    return {int(QDir(QStringLiteral("/proc/self/task")).entryList(entries).size()),
            int(QDir(QStringLiteral("/proc/self/fd")).entryList(entries).size())};
}

char* describe(const Resources& r)
{
    return qstrdup(qPrintable(QStringLiteral("%1 threads, %2 files").arg(r.threads).arg(r.files)));
}

// Ten resistance readings.
QByteArray readings()
{
    QByteArray stream;
    for (int i = 1; i <= 10; ++i)
        stream += liveFrame(Payload().u8(7).f32(float(i)).u8(0).u8(1).u8(0).zeros(3));
    return stream;
}

int liveRows(WindowHarness& harness)
{
    return harness.child<QTableView>("tv1")->model()->rowCount();
}

} // namespace

// QCOMPARE names the counts on a failure.
namespace QTest {
template <> char* toString(const Resources& r)
{
    return describe(r);
}
} // namespace QTest

class TestWindowUnplug : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unplugAndStartAgain();
    void closeAtABadMoment_data();
    void closeAtABadMoment();
};

void TestWindowUnplug::initTestCase()
{
    // The read loop logs every lost link; fifty of them would only hide the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestWindowUnplug::unplugAndStartAgain()
{
    constexpr int Cycles = 50;
    SimSession sim;
    QVERIFY(sim.play(readings(), 5, true));
    sim.setUnplugAfterMs(100); // after every open
    WindowHarness harness;
    auto* start = harness.child<QAction>("actionStart");
    Prompt::Script answers;
    QList<int> rowsWhenAsked;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        answers.answerMessage([&](const Prompt::Asked&) {
            rowsWhenAsked << liveRows(harness);
            return QMessageBox::Ok;
        });
    }

    const Resources first = resources();
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        const QByteArray at = "cycle " + QByteArray::number(cycle);
        const int rowsBefore = liveRows(harness);
        start->trigger();
        QVERIFY2(harness.dmm()->actived(), at);
        QTRY_VERIFY2(liveRows(harness) > rowsBefore, at);
        QTRY_COMPARE(answers.messages().size(), cycle + 1);
        QCOMPARE(answers.messages().last().kind, Prompt::Critical);
        QVERIFY2(!harness.dmm()->actived() && !start->isCheckable(), at);
        QVERIFY2(liveRows(harness) >= rowsWhenAsked.last(), at);
        QTRY_COMPARE(resources(), first);
    }
    QTest::qWait(200);
    QCOMPARE(answers.messages().size(), Cycles);
    qInfo("%d cycles, %d rows kept; %d threads and %d open files before the first and after every cycle",
          Cycles, liveRows(harness), first.threads, first.files);
}

void TestWindowUnplug::closeAtABadMoment_data()
{
    QTest::addColumn<int>("reportMs");
    QTest::addColumn<bool>("close");
    QTest::newRow("closed while records stream") << 1 << true;
    // One report, then the reader waits in a read of up to 1 s for the next.
    QTest::newRow("closed while a read waits") << 600000 << true;
    QTest::newRow("destroyed while records stream") << 1 << false;
}

void TestWindowUnplug::closeAtABadMoment()
{
    QFETCH(int, reportMs);
    QFETCH(bool, close);
    SimSession sim;
    QVERIFY(sim.play(readings(), reportMs, true));
    WindowHarness harness;
    harness.window().show();
    const QString options = harness.workingDir() + QStringLiteral("/options.ini");
    const Resources before = resources();
    harness.child<QAction>("actionStart")->trigger();
    QVERIFY(harness.dmm()->actived());
    QTRY_VERIFY(liveRows(harness) >= (reportMs == 1 ? 50 : 3));
    QTest::qWait(50); // records queued for the window, or the reader inside its read

    QElapsedTimer elapsed;
    elapsed.start();
    if (close)
        harness.window().close();
    else
        harness.destroyWindow();
    const qint64 ms = elapsed.elapsed();
    qInfo("ended in %lld ms", ms);
    // The reader notices within one read time-out (1 s) and its pause; the rest is slack for a
    // loaded machine and the sanitizers, far below a close that hangs or waits twice.
    QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    if (close) {
        QVERIFY(!harness.window().isVisible());
        QVERIFY(!harness.dmm()->actived());
        QCOMPARE(QSettings(options, QSettings::IniFormat).value("SamplePoints").toInt(), -1);
    }
    QTRY_COMPARE(resources(), before);
}

QTEST_MAIN(TestWindowUnplug)
#include "tst_windowunplug.moc"

/*
 * Tests AsyncSupervisor, which runs an AsyncLabor's run() away from the calling thread, and the
 * tick timing of StopWatch. TestLabor's run() emits one message and then blocks on a condition
 * variable until stop() or returnAtOnce releases it, so each test decides how long a run lasts and
 * counts the runs and stops. The tests fix the supervisor's rules: start fails while started,
 * after the labor refuses, or once the labor is deleted; a stop before the started signal arrives
 * never reaches the labor; stop waits for run() to return; signals arrive in the owner's thread;
 * and destroying the supervisor stops the labor.
 */
#include <tolva/util/AsyncLabor.h>
#include <tolva/util/AsyncSupervisor.h>
#include <tolva/util/StopWatch.h>

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace tolva::util::gadget;

namespace {

// A labour that works until stopped, or returns at once when told to.
class TestLabor : public AsyncLabor
{
    Q_OBJECT
public:
    bool refuse = false;
    bool returnAtOnce = false;
    // Atomic because run() updates these on the worker thread while the test thread reads them.
    std::atomic<int> runs{0};
    std::atomic<int> stops{0};
    // Set last in run(), so reading true after stop() proves stop() waited for run() to end.
    std::atomic<bool> runReturned{false};

    bool start() override { return !refuse; }

    void run() override
    {
        ++runs;
        runReturned = false;
        emit message(QVariant(runs.load()));
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is checked under the mutex that stop() takes, so a stop that comes before
        // the wait begins is not lost.
        m_condition.wait(lock, [this] { return returnAtOnce || m_stopRequested; });
        // Clearing the flag lets the same labor run again after a stop without returning at once.
        m_stopRequested = false;
        runReturned = true;
    }

    void stop() override
    {
        ++stops;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
        m_condition.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_stopRequested = false;
};

} // namespace

class TestAsync : public QObject
{
    Q_OBJECT
private slots:
    void startStopAndSignalsInOwnerThread();
    void startTwiceRefusedOnceStarted();
    void stopBeforeStartedDoesNothing();
    void laborReturningByItselfCanRestart();
    void laborRefusingStart();
    void destroyingSupervisorStopsLabor();
    void deletedLaborIsNotStarted();
    void stopWatchTicks();
};

void TestAsync::startStopAndSignalsInOwnerThread()
{
    TestLabor labor;
    AsyncSupervisor supervisor(&labor);
    QThread* delivered = nullptr;
    QVariant data;
    connect(&supervisor, &AsyncSupervisor::message, this, [&](const QVariant& value) {
        delivered = QThread::currentThread();
        data = value;
    });
    QSignalSpy started(&supervisor, &AsyncSupervisor::started);
    QSignalSpy stoped(&supervisor, &AsyncSupervisor::stoped);

    QVERIFY(supervisor.start());
    QVERIFY(started.wait());
    QVERIFY(supervisor.running());
    QTRY_COMPARE(data, QVariant(1));
    QCOMPARE(delivered, QThread::currentThread());

    supervisor.stop();
    QVERIFY(labor.runReturned); // stop() blocks until run() has returned
    QCOMPARE(labor.stops.load(), 1);
    QTRY_COMPARE(stoped.count(), 1);
    QVERIFY(!supervisor.running());
}

void TestAsync::startTwiceRefusedOnceStarted()
{
    TestLabor labor;
    AsyncSupervisor supervisor(&labor);
    QSignalSpy started(&supervisor, &AsyncSupervisor::started);
    QVERIFY(supervisor.start());
    QVERIFY(started.wait());
    QVERIFY(!supervisor.start());
    supervisor.stop();
    QCOMPARE(labor.runs.load(), 1);
}

void TestAsync::stopBeforeStartedDoesNothing()
{
    TestLabor labor;
    AsyncSupervisor supervisor(&labor);
    QSignalSpy started(&supervisor, &AsyncSupervisor::started);
    QVERIFY(supervisor.start());
    supervisor.stop(); // started cannot have been delivered yet: this thread has not returned to its loop
    QCOMPARE(labor.stops.load(), 0);
    QVERIFY(started.wait());
    QVERIFY(supervisor.running());
    supervisor.stop();
    QCOMPARE(labor.stops.load(), 1);
}

void TestAsync::laborReturningByItselfCanRestart()
{
    TestLabor labor;
    labor.returnAtOnce = true;
    AsyncSupervisor supervisor(&labor);
    QSignalSpy stoped(&supervisor, &AsyncSupervisor::stoped);
    QVERIFY(supervisor.start());
    QVERIFY(stoped.wait());
    QVERIFY(!supervisor.running());
    QVERIFY(supervisor.start());
    QTRY_COMPARE(stoped.count(), 2);
    QCOMPARE(labor.runs.load(), 2);
}

void TestAsync::laborRefusingStart()
{
    TestLabor labor;
    labor.refuse = true;
    AsyncSupervisor supervisor(&labor);
    QSignalSpy started(&supervisor, &AsyncSupervisor::started);
    QVERIFY(!supervisor.start());
    // Waiting 200 ms shows that no started signal comes later either.
    QVERIFY(!started.wait(200));
    QCOMPARE(labor.runs.load(), 0);
}

void TestAsync::destroyingSupervisorStopsLabor()
{
    TestLabor labor;
    {
        AsyncSupervisor supervisor(&labor);
        QSignalSpy started(&supervisor, &AsyncSupervisor::started);
        QVERIFY(supervisor.start());
        QVERIFY(started.wait());
    }
    QCOMPARE(labor.stops.load(), 1);
    QVERIFY(labor.runReturned);
}

// The labour is its owner's: the supervisor may outlive it.
void TestAsync::deletedLaborIsNotStarted()
{
    auto* labor = new TestLabor;
    AsyncSupervisor supervisor(labor);
    QSignalSpy started(&supervisor, &AsyncSupervisor::started);
    delete labor;
    QVERIFY(!supervisor.start());
    supervisor.stop();
    QVERIFY(!started.wait(200));
    QVERIFY(!supervisor.running());
}

void TestAsync::stopWatchTicks()
{
    StopWatch watch;
    QSignalSpy on(&watch, &StopWatch::on);
    QSignalSpy off(&watch, &StopWatch::off);
    watch.start(100);
    QCOMPARE(on.count(), 1);
    // At least three ticks within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(off.count() >= 3, 10000);
    watch.stop();
    const int ticks = off.count();
    qlonglong previous = 0;
    for (int i = 0; i < ticks; ++i) {
        // The first argument of each off signal is read as milliseconds since start, so it must
        // grow tick by tick; with a 100 ms interval, tick i = 2 must report at least 280.
        const qlonglong ms = off.at(i).at(0).toLongLong();
        QVERIFY2(ms > previous, qPrintable(QString::number(ms)));
        // A tick comes about every interval; timers may fire a little early and a busy machine late.
        QVERIFY2(ms >= (i + 1) * 100 - 20, qPrintable(QString::number(ms)));
        previous = ms;
    }
    // After stop, no tick may come within 400 ms, four intervals.
    QVERIFY(!off.wait(400));
    QCOMPARE(off.count(), ticks);
}

QTEST_GUILESS_MAIN(TestAsync)
#include "tst_async.moc"

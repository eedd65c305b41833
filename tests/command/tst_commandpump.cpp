/*
 * Exercises CommandCtrl, which hands commands from a once pool and then a loop pool to a receiver
 * one at a time, counts unanswered attempts and gives up after a set number of them. The helper
 * classes watch the controller from two sides. Responder logs, in the owner's thread, the
 * controller's nextCommand, communicationTimeout and stoped signals in one ordered list. PumpTimes
 * stamps the pump's own signals as they fire in the pump's thread. ThreadedResponder answers from
 * a separate thread. Each test builds a controller, adds commands, calls start(), waits on a spy
 * or a polled condition and ends with stop().
 */
#include "command/CommandCtrl.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using Misses = QHash<QByteArray, int>;
// Registers the content-to-count map so QTest can carry it as a data column; each count is how
// many attempts of that content go unanswered.
Q_DECLARE_METATYPE(Misses)

namespace {

// The timeout is the per-attempt wait the tests time in milliseconds; the other two constructor
// arguments stay fixed at true and an empty QVariant in every test.
QSharedPointer<Command> cmd(const QByteArray& text, int timeout)
{
    return QSharedPointer<Command>::create(text, true, timeout, QVariant());
}

// Plays the instrument in the owner's thread: records what the controller hands out and its
// signals, in order, and answers every command except the first `unanswered[content]` attempts.
class Responder : public QObject
{
    Q_OBJECT
public:
    explicit Responder(CommandCtrl& ctrl) : m_ctrl(ctrl)
    {
        // Connected in the constructor, before any start(), so no emission of a run is missed; the
        // signal entries share one list with the commands so a test can check their relative
        // order.
        connect(&ctrl, &CommandCtrl::nextCommand, this, &Responder::onCommand);
        connect(&ctrl, &CommandCtrl::communicationTimeout, this, [this] { events << "timeout"; });
        connect(&ctrl, &CommandCtrl::stoped, this, [this] { events << "stoped"; });
    }

    // operator[] in onCommand inserts 0 for a content that is not listed, so such commands are
    // answered on their first attempt.
    Misses unanswered;
    QByteArrayList events;

    // Filters out the two signal markers, so a command whose content is "timeout" or "stoped"
    // would be filtered out too.
    QByteArrayList commands() const
    {
        QByteArrayList sent;
        for (const QByteArray& e : events)
            if (e != "timeout" && e != "stoped")
                sent << e;
        return sent;
    }

private slots:
    void onCommand(QSharedPointer<Command> command)
    {
        events << command->content();
        // A reference into the hash, so the decrement persists between attempts: with {"A", 1} the
        // first A drops the count to 0 and gets no answer, and the second A is answered.
        int& left = unanswered[command->content()];
        if (left > 0)
            --left;
        else
            m_ctrl.response(Pump::rrOk);
    }

private:
    CommandCtrl& m_ctrl;
};

// Reports the response from a thread of its own, as a device worker would.
class ThreadedResponder : public QObject
{
    Q_OBJECT
public:
    // Makes no connections of its own; the test moves it to its thread and connects it with a
    // queued connection.
    explicit ThreadedResponder(CommandCtrl& ctrl) : m_ctrl(ctrl) {}
    // Atomic because the receiver thread increments it while the test thread polls it.
    std::atomic<int> answered{0};
public slots:
    void onCommand(QSharedPointer<Command>)
    {
        // Reports from the receiver thread, so the controller gets the answer from a thread other
        // than the owner's and the pump's.
        m_ctrl.response(Pump::rrOk);
        ++answered;
    }

private:
    CommandCtrl& m_ctrl;
};

// Times, in nanoseconds from its creation, at which the pump hands out commands and gives up,
// taken in the pump's thread where both happen.
class PumpTimes : public QObject
{
    Q_OBJECT
public:
    explicit PumpTimes(CommandCtrl& ctrl)
    {
        // The clock starts before the connections, so every stamp is an offset from creation.
        m_clock.start();
        // DirectConnection runs the lambda in the pump's thread at the moment of emission; a
        // queued call would add the owner's event-loop delay to the stamp.
        connect(
            ctrl.pump(), &CommandPump::nextCommand, this, [this] { stamp(m_sent); }, Qt::DirectConnection);
        connect(
            ctrl.pump(), &CommandPump::communicationTimeout, this, [this] { stamp(m_gaveUp); },
            Qt::DirectConnection);
    }

    QVector<qint64> sent() const
    {
        // Returns a copy taken under the lock, so it can be read while the pump is still stamping.
        QMutexLocker locker(&m_lock);
        return m_sent;
    }
    QVector<qint64> gaveUp() const
    {
        QMutexLocker locker(&m_lock);
        return m_gaveUp;
    }

private:
    void stamp(QVector<qint64>& times)
    {
        QMutexLocker locker(&m_lock);
        times << m_clock.nsecsElapsed();
    }

    // Mutable so the const getters can lock it.
    mutable QMutex m_lock;
    QElapsedTimer m_clock;
    QVector<qint64> m_sent;
    QVector<qint64> m_gaveUp;
};

} // namespace

class TestCommandPump : public QObject
{
    Q_OBJECT
private slots:
    void schedules_data();
    void schedules();
    void loopCommandsAreAtLeastOneIntervalApart();
    void unansweredRetriesComeOneTimeoutApart_data();
    void unansweredRetriesComeOneTimeoutApart();
    void emptyPoolsOnlyStartAndStop();
    void stopDuringLongWaitIsFast();
    void destroyingRunningControllerStops();
    void startTwiceAndStopWhenStopped();
    void stopRightAfterStartLeavesNoStaleRun();
    void invalidPoolModeIsDropped();
    void pauseHoldsCommandsBack();
    void resetNextEmptiesPools();
    void directReceiverInPumpThreadDoesNotDeadlock();
    void receiverInOwnThreadDoesNotDeadlock();
};

void TestCommandPump::schedules_data()
{
    // Each row lists once commands, loop commands, the per-attempt timeout in ms, the answers to
    // withhold, the expected event log and whether the pump should give up on its own.
    QTest::addColumn<QByteArrayList>("once");
    QTest::addColumn<QByteArrayList>("loop");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<Misses>("unanswered");
    // Events until the pump stops on its own, or the first events of an endless loop.
    QTest::addColumn<QByteArrayList>("events");
    QTest::addColumn<bool>("givesUp");

    // An answer goes through the owner's event loop: the time-outs of rows whose commands are
    // answered leave room for a machine slowed down by sanitizers and other jobs.
    QTest::newRow("once before loop") << QByteArrayList{"O"} << QByteArrayList{"L"} << 5000 << Misses{}
                                      << QByteArrayList{"O", "L", "L"} << false;
    // Without once commands the loop runs its commands in insertion order and starts again: P, Q,
    // P, Q, P.
    QTest::newRow("loop P Q cycles") << QByteArrayList{} << QByteArrayList{"P", "Q"} << 5000 << Misses{}
                                     << QByteArrayList{"P", "Q", "P", "Q", "P"} << false;
    // A's first attempt waits out its 1000 ms and fails; the second attempt is answered, so the
    // pump moves on to B and then the loop, and logs no timeout.
    QTest::newRow("once fails once, then the next once")
        << QByteArrayList{"A", "B"} << QByteArrayList{"L"} << 1000 << Misses{{"A", 1}}
        << QByteArrayList{"A", "A", "B", "L"} << false;
    // A and B each fail twice and pass on the third attempt; with the default of three attempts, B
    // reaches a third attempt only because A's success cleared the count.
    QTest::newRow("success resets the failure count")
        << QByteArrayList{"A", "B"} << QByteArrayList{} << 1000 << Misses{{"A", 2}, {"B", 2}}
        << QByteArrayList{"A", "A", "A", "B", "B", "B"} << false;
    // P is never answered: three attempts, then the timeout and stop signals, and Q is never
    // handed out; the short timeout keeps the row quick.
    QTest::newRow("three unanswered attempts give up")
        << QByteArrayList{} << QByteArrayList{"P", "Q"} << 150 << Misses{{"P", 99}}
        << QByteArrayList{"P", "P", "P", "timeout", "stoped"} << true;
    // With a zero timeout each attempt counts as failed even though the responder answers every
    // one.
    QTest::newRow("time-out 0 fails every attempt")
        << QByteArrayList{"Z"} << QByteArrayList{"L"} << 0 << Misses{}
        << QByteArrayList{"Z", "Z", "Z", "timeout", "stoped"} << true;
}

void TestCommandPump::schedules()
{
    QFETCH(QByteArrayList, once);
    QFETCH(QByteArrayList, loop);
    QFETCH(int, timeout);
    QFETCH(Misses, unanswered);
    QFETCH(QByteArrayList, events);
    QFETCH(bool, givesUp);

    CommandCtrl ctrl;
    Responder responder(ctrl);
    responder.unanswered = unanswered;
    for (const QByteArray& text : once)
        ctrl.add(cmd(text, timeout), Pump::pmOnce);
    for (const QByteArray& text : loop)
        ctrl.add(cmd(text, timeout), Pump::pmLoop);
    // The spy exists before start(), so a quick give-up cannot emit stoped unseen.
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    QVERIFY(ctrl.start());

    // After giving up, the controller still reports running, and start() returns false until
    // stop() has been called.
    if (givesUp) {
        QVERIFY(stoped.wait(10000));
        QCOMPARE(responder.events, events);
        QVERIFY2(ctrl.isRunning(), "stays marked running until the owner stops it");
        QVERIFY2(!ctrl.start(), "a pump that gave up must be stopped before it starts again");
        ctrl.stop();
        QVERIFY(ctrl.start());
        ctrl.stop();
    } else {
        // Rows that do not give up may loop forever, so the test waits for at least the expected
        // number of events, stops, and compares only that prefix.
        QTRY_VERIFY_WITH_TIMEOUT(responder.events.size() >= events.size(), 10000);
        ctrl.stop();
        QCOMPARE(responder.events.mid(0, events.size()), events);
        // The whole log, not just the prefix, must be free of time-outs.
        QVERIFY(!responder.events.contains("timeout"));
    }
}

// Expects a default interval of 10 ms between handed-out commands, measured in the pump's thread
// by PumpTimes.
void TestCommandPump::loopCommandsAreAtLeastOneIntervalApart()
{
    CommandCtrl ctrl;
    Responder responder(ctrl);
    ctrl.add(cmd("P", 500), Pump::pmLoop);
    const PumpTimes times(ctrl);
    QVERIFY(ctrl.start());
    QTRY_VERIFY_WITH_TIMEOUT(responder.commands().size() >= 6, 10000);
    ctrl.stop();
    const QVector<qint64> sentAt = times.sent();
    // 10,000,000 ns minus 100,000 ns of slack: a gap of 9,950,000 ns passes and one of 9,800,000
    // ns fails.
    for (int i = 1; i < sentAt.size(); ++i)
        QVERIFY2(sentAt[i] - sentAt[i - 1] >= 10 * 1000 * 1000 - 100 * 1000, qPrintable(QString::number(i)));
}

void TestCommandPump::unansweredRetriesComeOneTimeoutApart_data()
{
    QTest::addColumn<int>("retryNum");
    QTest::addColumn<int>("timeout");
    QTest::newRow("3 attempts, 200 ms") << 3 << 200;
    QTest::newRow("4 attempts, 350 ms") << 4 << 350;
}

// Each attempt waits out the whole time-out before the next one, and the last one before the
// pump gives up. Only the lower bound is tight: a busy machine may make any step late.
void TestCommandPump::unansweredRetriesComeOneTimeoutApart()
{
    QFETCH(int, retryNum);
    QFETCH(int, timeout);
    CommandCtrl ctrl;
    // Overrides the default attempt count, so the rows cover both three and four attempts.
    ctrl.setRetryNum(retryNum);
    // No receiver is connected, so nothing ever answers and every attempt runs to its time-out.
    ctrl.add(cmd("silent", timeout), Pump::pmOnce);
    const PumpTimes times(ctrl);
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    QVERIFY(ctrl.start());
    QVERIFY(stoped.wait(20000));
    ctrl.stop();

    const QVector<qint64> attempts = times.sent();
    // Exactly retryNum attempts are handed out and exactly one give-up follows.
    QCOMPARE(attempts.size(), retryNum);
    QCOMPARE(times.gaveUp().size(), 1);
    // Step i is whatever follows attempt i: with three attempts a0, a1, a2 and a give-up g, the
    // steps are a1, a2, g and the gaps are a1-a0, a2-a1 and g-a2.
    const QVector<qint64> steps = attempts.mid(1) << times.gaveUp().first();
    for (int i = 0; i < steps.size(); ++i) {
        // Nanoseconds to whole milliseconds: 200,400,000 ns becomes 200 ms, which passes for a 200
        // ms timeout; a gap must lie in [timeout, timeout + 3000).
        const qint64 gap = qRound64((steps[i] - attempts[i]) / 1e6); // ms
        QVERIFY2(gap >= timeout && gap < timeout + 3000,
                 qPrintable(QString("step %1: %2 ms").arg(i).arg(gap)));
    }
}

// With both pools empty, a run emits started, idles and, on stop, emits one stoped and no command
// or timeout.
void TestCommandPump::emptyPoolsOnlyStartAndStop()
{
    CommandCtrl ctrl;
    QSignalSpy started(&ctrl, &CommandCtrl::started);
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    QSignalSpy next(&ctrl, &CommandCtrl::nextCommand);
    QSignalSpy timeout(&ctrl, &CommandCtrl::communicationTimeout);
    QVERIFY(ctrl.start());
    QVERIFY(started.wait(5000));
    QTest::qWait(100);
    ctrl.stop();
    // Polled, because stoped may reach the owner's thread after stop() has returned.
    QTRY_COMPARE(stoped.count(), 1);
    QCOMPARE(started.count(), 1);
    QCOMPARE(next.count(), 0);
    QCOMPARE(timeout.count(), 0);
}

// Interrupting a 60 s wait for an answer that never comes must take under 2 s and must not count
// as a failed attempt.
void TestCommandPump::stopDuringLongWaitIsFast()
{
    CommandCtrl ctrl;
    QSignalSpy next(&ctrl, &CommandCtrl::nextCommand);
    QSignalSpy timeout(&ctrl, &CommandCtrl::communicationTimeout);
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    ctrl.setInterval(200);
    ctrl.add(cmd("slow", 60000), Pump::pmLoop);
    QVERIFY(ctrl.start());
    QVERIFY(next.wait(5000));

    QElapsedTimer elapsed;
    elapsed.start();
    ctrl.stop();
    QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
    QTRY_COMPARE(stoped.count(), 1);
    QCOMPARE(timeout.count(), 0);
}

// The scope ends while the pump waits on a 60 s unanswered command, so the timer started at its
// end measures only the controller's destructor.
void TestCommandPump::destroyingRunningControllerStops()
{
    QElapsedTimer elapsed;
    QThread* pumpThread = nullptr;
    {
        CommandCtrl ctrl;
        QSignalSpy next(&ctrl, &CommandCtrl::nextCommand);
        ctrl.add(cmd("slow", 60000), Pump::pmOnce);
        QVERIFY(ctrl.start());
        QVERIFY(next.wait(5000));
        // The thread is checked only while the controller is alive.
        pumpThread = ctrl.pump()->thread();
        QVERIFY(pumpThread->isRunning());
        elapsed.start();
    }
    QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
}

// stop() on a controller that never started emits nothing, a second start() on a running
// controller returns false, and stop() returns only after the pump's thread has ended.
void TestCommandPump::startTwiceAndStopWhenStopped()
{
    CommandCtrl ctrl;
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    ctrl.stop();
    QVERIFY(!ctrl.isRunning());

    QVERIFY(ctrl.start());
    QVERIFY(!ctrl.start());
    ctrl.stop();
    QVERIFY(!ctrl.pump()->thread()->isRunning());
    ctrl.stop();
    QTRY_COMPARE(stoped.count(), 1);
    // The wait leaves room for a late second stoped to show up.
    QTest::qWait(50);
    QCOMPARE(stoped.count(), 1);
}

// A stop that lands before the loop has begun must not leave a start request behind for the
// next run: every start gives exactly one started() and one stoped().
void TestCommandPump::stopRightAfterStartLeavesNoStaleRun()
{
    CommandCtrl ctrl;
    QSignalSpy started(&ctrl, &CommandCtrl::started);
    QSignalSpy stoped(&ctrl, &CommandCtrl::stoped);
    const int runs = 20;
    // Twenty start and stop pairs with no waiting in between.
    for (int i = 0; i < runs; ++i) {
        QVERIFY(ctrl.start());
        ctrl.stop();
    }
    QTRY_COMPARE(stoped.count(), runs);
    QCOMPARE(started.count(), runs);

    // Afterwards a normal run still works: the single once command is handed out exactly once.
    Responder responder(ctrl);
    ctrl.add(cmd("after", 500), Pump::pmOnce);
    QVERIFY(ctrl.start());
    QTRY_COMPARE(responder.commands(), QByteArrayList{"after"});
    ctrl.stop();
    QTRY_COMPARE(started.count(), runs + 1);
}

void TestCommandPump::invalidPoolModeIsDropped()
{
    CommandCtrl ctrl;
    QSignalSpy next(&ctrl, &CommandCtrl::nextCommand);
    // Modes 2 and -1 lie outside the pool modes; add() drops such commands, so neither pool grows
    // and nothing is sent.
    ctrl.add(cmd("bad", 100), static_cast<Pump::PoolMode>(2));
    ctrl.add(cmd("bad", 100), static_cast<Pump::PoolMode>(-1));
    // const_cast because pump() returns a const pointer while the pool accessors are non-const.
    QCOMPARE(const_cast<CommandPump*>(ctrl.pump())->oncePool()->size(), 0);
    QCOMPARE(const_cast<CommandPump*>(ctrl.pump())->loopPool()->size(), 0);
    QVERIFY(ctrl.start());
    QTest::qWait(100);
    ctrl.stop();
    QCOMPARE(next.count(), 0);
}

// A command added while paused is held back for the 150 ms of waiting and goes out once the pause
// is lifted.
void TestCommandPump::pauseHoldsCommandsBack()
{
    CommandCtrl ctrl;
    Responder responder(ctrl);
    QSignalSpy started(&ctrl, &CommandCtrl::started);
    QVERIFY(ctrl.start());
    QVERIFY(started.wait(5000));
    ctrl.setPause(true);
    QTest::qWait(30); // let a turn that may already be past its pause check finish idle
    ctrl.add(cmd("held", 500), Pump::pmOnce);
    QTest::qWait(150);
    QCOMPARE(responder.commands(), QByteArrayList{});
    ctrl.setPause(false);
    QTRY_COMPARE(responder.commands(), QByteArrayList{"held"});
    ctrl.stop();
}

void TestCommandPump::resetNextEmptiesPools()
{
    // The pause set before add() keeps the two commands from being handed out while the reset is
    // requested.
    CommandCtrl ctrl;
    QSignalSpy started(&ctrl, &CommandCtrl::started);
    ctrl.setPause(true);
    ctrl.add(cmd("A", 100), Pump::pmOnce);
    ctrl.add(cmd("P", 100), Pump::pmLoop);
    QVERIFY(ctrl.start()); // start() clears the pause, so set the reset first
    ctrl.setResetNext(true);
    QSignalSpy next(&ctrl, &CommandCtrl::nextCommand);
    // The pump clears its resetNext flag once it has acted on it, which is what the poll waits
    // for.
    QTRY_VERIFY(!ctrl.pump()->resetNext());
    // A baseline: nothing may be handed out after the reset, because both pools are empty by then.
    const int sentBeforeReset = next.count();
    QTest::qWait(100);
    ctrl.stop();
    QCOMPARE(const_cast<CommandPump*>(ctrl.pump())->oncePool()->size(), 0);
    QCOMPARE(const_cast<CommandPump*>(ctrl.pump())->loopPool()->size(), 0);
    QCOMPARE(next.count(), sentBeforeReset);
}

// A receiver connected directly to the pump reports from inside the emission: no lock may be held then.
void TestCommandPump::directReceiverInPumpThreadDoesNotDeadlock()
{
    // The lambda runs in the pump's thread inside the emission and answers at once; ten answers
    // without a timeout show the pump accepts a report made during its own emission.
    CommandCtrl ctrl;
    // Atomic because the pump's thread increments it while the test thread polls it.
    std::atomic<int> answered{0};
    connect(
        ctrl.pump(), &CommandPump::nextCommand, this,
        [&](QSharedPointer<Command>) {
            ctrl.response(Pump::rrOk);
            ++answered;
        },
        Qt::DirectConnection);
    QSignalSpy timeout(&ctrl, &CommandCtrl::communicationTimeout);
    ctrl.add(cmd("P", 2000), Pump::pmLoop);
    QVERIFY(ctrl.start());
    QTRY_VERIFY_WITH_TIMEOUT(answered >= 10, 10000);
    ctrl.stop();
    QCOMPARE(timeout.count(), 0);
}

// Queued delivery into a separate thread with its own event loop, answering once commands and loop
// commands twenty times.
void TestCommandPump::receiverInOwnThreadDoesNotDeadlock()
{
    CommandCtrl ctrl;
    QThread receiverThread;
    receiverThread.setObjectName(QStringLiteral("Receiver"));
    ThreadedResponder responder(ctrl);
    responder.moveToThread(&receiverThread);
    connect(ctrl.pump(), &CommandPump::nextCommand, &responder, &ThreadedResponder::onCommand,
            Qt::QueuedConnection);
    receiverThread.start();
    QSignalSpy timeout(&ctrl, &CommandCtrl::communicationTimeout);
    ctrl.add(cmd("O", 2000), Pump::pmOnce);
    ctrl.add(cmd("P", 2000), Pump::pmLoop);
    QVERIFY(ctrl.start());
    QTRY_VERIFY_WITH_TIMEOUT(responder.answered >= 20, 10000);
    // The controller stops first, and the receiver thread is quit and joined before the QThread
    // object goes out of scope.
    ctrl.stop();
    receiverThread.quit();
    receiverThread.wait();
    QCOMPARE(timeout.count(), 0);
}

// Creates a QCoreApplication, whose event loop the spies, QTRY_ macros and queued signals need.
QTEST_GUILESS_MAIN(TestCommandPump)
#include "tst_commandpump.moc"

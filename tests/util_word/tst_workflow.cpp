/*
 * Drives a WorkFlow subclass that logs each doTask call as "previous>current" and can call
 * respond() at once. It checks the order tasks run in under different time-outs, how addFront
 * holds the flow, and how start, stop and stopForce treat a second run. Each test starts the flow
 * and waits through the event loop with QTRY or signal spies. It then compares only a prefix of
 * the log, because the flow keeps cycling while the test runs.
 */
#include <tolva/util/WorkFlow.h>

#include <QtTest>

#include <climits>

using namespace tolva::util::gadget;

namespace {

// A flow that notes every task as "previous>current" and, when told to, finishes it at once.
class RecordingFlow : public WorkFlow
{
public:
    // Returned by taskList() whenever the flow asks for its tasks, so a test can change it between
    // runs.
    QStringList tasks;
    bool finishTasks = true;
    QStringList done;

    // Strips the "previous>" part of each entry, so ">A" and "B>A" both give "A".
    QStringList currentTasks() const
    {
        QStringList names;
        for (const QString& entry : done)
            names << entry.section('>', 1);
        return names;
    }

protected:
    QStringList taskList() override { return tasks; }

    void doTask(const QString& preTask, const QString& task) override
    {
        done << preTask + '>' + task;
        // Answering inside doTask ends the task at once. With false, the task stays open until its
        // time-out or an explicit respond().
        if (finishTasks)
            respond();
    }
};

} // namespace

class TestWorkFlow : public QObject
{
    Q_OBJECT
private slots:
    void cycles_data();
    void cycles();
    void emptyTaskListAnnouncesNothing();
    void addFrontWaitsEvenWithoutTimeout();
    void restartTakesFreshTaskList();
    void refusedStartLeavesNothingQueued();
};

void TestWorkFlow::cycles_data()
{
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("finishTasks");
    QTest::addColumn<QStringList>("expected");
    // The log wraps from the last task back to the first, and the very first entry has an empty
    // previous task.
    QTest::newRow("asks finished by respond")
        << QStringList{"A", "B", "C"} << INT_MAX << true << QStringList{">A", "A>B", "B>C", "C>A", "A>B"};
    QTest::newRow("time-out 0 gives talks")
        << QStringList{"A", "B"} << 0 << false << QStringList{">A", "A>B", "B>A", "A>B"};
    QTest::newRow("unfinished asks time out silently")
        << QStringList{"A", "B"} << 50 << false << QStringList{">A", "A>B", "B>A"};
}

void TestWorkFlow::cycles()
{
    QFETCH(QStringList, tasks);
    QFETCH(int, timeoutMs);
    QFETCH(bool, finishTasks);
    QFETCH(QStringList, expected);
    RecordingFlow flow;
    flow.tasks = tasks;
    flow.finishTasks = finishTasks;
    flow.setTimeout(timeoutMs);
    flow.setInterval(2);
    QSignalSpy started(&flow, &WorkFlow::started);
    QVERIFY(flow.start());
    QVERIFY(flow.active());
    // started may already have been emitted by the time start() returns; otherwise the test waits
    // for it.
    QVERIFY(started.count() == 1 || started.wait());
    QTRY_VERIFY(flow.done.size() >= expected.size());
    // Only the first entries are compared, because the flow goes on running and adding entries
    // after the wait.
    QCOMPARE(flow.done.mid(0, expected.size()), expected);
}

void TestWorkFlow::emptyTaskListAnnouncesNothing()
{
    RecordingFlow flow;
    flow.setInterval(2);
    QSignalSpy started(&flow, &WorkFlow::started);
    QVERIFY(flow.start());
    QVERIFY(started.wait());
    // Gives the flow time to call doTask if it were going to; with no tasks it must not.
    QTest::qWait(200);
    QVERIFY(flow.done.isEmpty());
}

void TestWorkFlow::addFrontWaitsEvenWithoutTimeout()
{
    RecordingFlow flow;
    flow.tasks = QStringList{"A"};
    flow.finishTasks = false;
    flow.setTimeout(0);
    flow.setInterval(2);
    QVERIFY(flow.start());
    QTRY_VERIFY(!flow.done.isEmpty());
    flow.addFront(QStringLiteral("X"), true);
    QTRY_COMPARE(flow.currentTasks().last(), QStringLiteral("X"));
    QCOMPARE(flow.currentTask(), QStringLiteral("X"));
    // After X, 300 ms pass with no new entry even though the time-out is 0. Only respond() lets
    // the flow go on, and it goes on with A.
    const int atX = flow.done.size();
    QTest::qWait(300); // an ask with the largest time-out holds the flow
    QCOMPARE(flow.done.size(), atX);
    flow.respond();
    QTRY_VERIFY(flow.done.size() > atX);
    QCOMPARE(flow.done.at(atX), QStringLiteral("X>A"));
}

void TestWorkFlow::restartTakesFreshTaskList()
{
    RecordingFlow flow;
    flow.tasks = QStringList{"A"};
    flow.setInterval(2);
    QSignalSpy stoped(&flow, &WorkFlow::stoped);
    QVERIFY(flow.start());
    // The refused start neither stops the running flow nor turns it inactive.
    QVERIFY(!flow.start()); // already running: refused, still active
    QVERIFY(flow.active());
    QTRY_VERIFY(!flow.done.isEmpty());
    flow.stop(true);
    // active() turns false at once, while stoped still comes later through the event loop.
    QVERIFY(!flow.active());
    QVERIFY(stoped.wait());

    flow.tasks = QStringList{"B", "C"};
    flow.done.clear();
    QVERIFY(flow.start());
    // A new run starts with no previous task, so its first entry is ">B" and not "A>B".
    QVERIFY(flow.preTask().isEmpty());
    QTRY_VERIFY(flow.done.size() >= 3);
    QCOMPARE(flow.currentTasks().mid(0, 3), (QStringList{"B", "C", "B"}));
}

// stopForce() joins the worker at once, but the chatter's stoped reaches the flow only through
// the event loop: a start in between is refused and must not leave its tasks for the next run.
void TestWorkFlow::refusedStartLeavesNothingQueued()
{
    RecordingFlow flow;
    flow.tasks = QStringList{"A"};
    QSignalSpy started(&flow, &WorkFlow::started);
    QSignalSpy stoped(&flow, &WorkFlow::stoped);
    QVERIFY(flow.start());
    QVERIFY(started.wait());
    flow.stopForce();
    // Nothing has been emitted yet: the worker is joined, but its stoped is still queued.
    QCOMPARE(stoped.count(), 0);

    flow.tasks = QStringList{"X"};
    QVERIFY(!flow.start());
    QVERIFY(!flow.active());
    QVERIFY(stoped.wait());

    flow.tasks = QStringList{"B", "C"};
    flow.done.clear();
    QVERIFY(flow.start());
    QTRY_VERIFY(flow.done.size() >= 6);
    // Six entries of only B and C show that neither X from the refused start nor A from the first
    // run stayed queued.
    QCOMPARE(flow.currentTasks().mid(0, 6).join(' '), QStringLiteral("B C B C B C"));
}

QTEST_GUILESS_MAIN(TestWorkFlow)
#include "tst_workflow.moc"

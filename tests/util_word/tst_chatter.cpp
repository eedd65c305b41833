/*
 * Tests Chatter, which announces queued words one at a time through nextWord from a worker thread.
 * It covers one-shot and cyclic queues, high-priority and prepended words, asks that wait for
 * respond() or time out, pausing, delays, and the stop variants. Transcript logs what the owner
 * sees in arrival order, WorkerGate holds the worker thread so that the state before it runs can
 * be tested, and queue turns short text commands into calls on the chatter. Most tests set
 * interval 2, and only the first announcements are compared, because cyclic words go on repeating.
 */
#include <tolva/util/Ask.h>
#include <tolva/util/Chatter.h>
#include <tolva/util/StringCode.h>
#include <tolva/util/Talk.h>

#include <QtTest>

#include <sys/resource.h>

#include <atomic>

using namespace tolva::util;
using namespace tolva::util::gadget;

using WordPtr = QSharedPointer<Word>;

namespace {

// Each word carries its text in a StringCode, which textOf reads back, so log entries are the
// plain texts.
WordPtr makeTalk(const QString& text)
{
    return WordPtr(new Talk(QSharedPointer<Code>(new StringCode(text))));
}

// An ask with a time-out of ms, carrying its text the same way.
WordPtr makeAsk(int ms, const QString& text)
{
    return WordPtr(new Ask(ms, QSharedPointer<Code>(new StringCode(text))));
}

QString textOf(const WordPtr& word)
{
    // A null word, or one whose code is no StringCode, gives an empty string in the log.
    const auto code = word ? word->code().dynamicCast<StringCode>() : QSharedPointer<StringCode>();
    return code ? code->data() : QString();
}

// What the owner of a chatter sees, in arrival order: "X" for an announced word X,
// "timeout:X" for its time-out. Answers every ask at once when told to.
class Transcript : public QObject
{
public:
    Transcript(Chatter& chatter, bool answerAsks = false)
    {
        // The lambda holds the chatter by reference, so a Transcript must be destroyed before its
        // chatter, as declaration order does in each test. When answerAsks is set, respond()
        // follows an ask's announcement at once, and only for words needResponse accepts.
        connect(&chatter, &Chatter::nextWord, this, [this, &chatter, answerAsks](const WordPtr& word) {
            log << textOf(word);
            if (answerAsks && chatter.needResponse(word))
                chatter.respond();
        });
        connect(&chatter, &Chatter::timeout, this, [this](const WordPtr& word) {
            log << QStringLiteral("timeout:") + textOf(word);
            timedOut << word;
        });
    }

    // Leaves out the time-out entries, keeping only announcements.
    QStringList announced() const
    {
        QStringList words;
        for (const QString& entry : log) {
            if (!entry.startsWith(QLatin1String("timeout:")))
                words << entry;
        }
        return words;
    }

    QStringList log;
    QList<WordPtr> timedOut;
};

// Holds the chatter's worker thread before its event loop, so that a started chatter stays
// in rsStarted until open() is called.
class WorkerGate
{
public:
    // QThread::started is emitted in the new thread before its event loop; with a direct
    // connection the slot runs there and blocks on the empty semaphore until open() releases it.
    // The gate must be built before start(). If the chatter has no QThread child, nothing is
    // connected and armed() is false.
    explicit WorkerGate(Chatter& chatter)
    {
        QThread* thread = chatter.findChild<QThread*>();
        if (thread) {
            m_connection = QObject::connect(
                thread, &QThread::started, thread, [this] { m_gate.acquire(); }, Qt::DirectConnection);
        }
    }
    ~WorkerGate() { open(); }

    bool armed() const { return bool(m_connection); }
    void open()
    {
        if (!m_connection)
            return;
        // Disconnecting first means a later start of the thread is not held again; the single
        // release frees the one waiting thread.
        QObject::disconnect(m_connection);
        m_connection = {};
        m_gate.release();
    }

private:
    QSemaphore m_gate;
    QMetaObject::Connection m_connection;
};

// A word that is no ChatterWord; it notes whether it ever ran.
class ProbeWord : public Word
{
public:
    // Keeps only a pointer, so the flag must outlive the word.
    explicit ProbeWord(std::atomic<bool>* ran) : m_ran(ran) {}
    bool execute() override
    {
        m_ran->store(true);
        return true;
    }

private:
    std::atomic<bool>* m_ran;
};

// CPU time of the whole process, every thread included, in microseconds.
qint64 processCpuTime()
{
    // RUSAGE_SELF sums the user and system time of all threads of the process.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // For example, 1 s and 250 µs give 1000250.
    const auto micro = [](const timeval& t) { return qint64(t.tv_sec) * 1000000 + t.tv_usec; };
    return micro(usage.ru_utime) + micro(usage.ru_stime);
}

void queue(Chatter& chatter, const QString& operation)
{
    // The first part picks the call and the rest are word texts, so "once T1 T2" appends Talk
    // words T1 and T2 as one-shot; the high kinds use only the first text. A true flag means
    // one-shot, false cyclic. An unknown kind's QFAIL returns only from this helper.
    const QStringList parts = operation.split(' ');
    const QString& kind = parts.first();
    QList<WordPtr> words;
    for (const QString& text : parts.mid(1))
        words << makeTalk(text);
    if (kind == QLatin1String("once"))
        chatter.append(words, true);
    else if (kind == QLatin1String("loop"))
        chatter.append(words, false);
    else if (kind == QLatin1String("high-once"))
        chatter.appendHighPriority(words.first(), true);
    else if (kind == QLatin1String("high-loop"))
        chatter.appendHighPriority(words.first(), false);
    else if (kind == QLatin1String("prepend-once"))
        chatter.prepend(words, true);
    else if (kind == QLatin1String("prepend-loop"))
        chatter.prepend(words, false);
    else
        QFAIL(qPrintable("unknown operation " + kind));
}

} // namespace

class TestChatter : public QObject
{
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void ask_data();
    void ask();
    void stopAfterQueuedWords();
    void stopNowEndsLongAsk();
    void clearOnlyOnceWords();
    void pauseOnlyWhileRunning();
    void stopForceBeforeStartedIsKept();
    void plainWordsAreRefused_data();
    void plainWordsAreRefused();
    void cyclicPrependAtCursorZero();
    void delayCutShortByStopDelay();
    void idleEngineWaits_data();
    void idleEngineWaits();
};

// In "prepend list word by word", P1 is prepended first and P2 then goes before it, giving P2, P1,
// T1. In "high priority cyclic first", H leads every round of the cyclic words.
void TestChatter::order_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one-shot before cyclic") << QStringList{"once T1", "once T2", "loop L1", "loop L2"}
                                            << QStringList{"T1", "T2", "L1", "L2", "L1", "L2"};
    QTest::newRow("high priority one-shot first")
        << QStringList{"once T1", "once T2", "high-once H1", "high-once H2"}
        << QStringList{"H1", "H2", "T1", "T2"};
    QTest::newRow("high priority cyclic first")
        << QStringList{"loop L1", "loop L2", "high-loop H"} << QStringList{"H", "L1", "L2", "H", "L1", "L2"};
    QTest::newRow("prepend one-shot") << QStringList{"once T1", "prepend-once P"} << QStringList{"P", "T1"};
    QTest::newRow("prepend list word by word")
        << QStringList{"once T1", "prepend-once P1 P2"} << QStringList{"P2", "P1", "T1"};
    QTest::newRow("prepend cyclic before start")
        << QStringList{"loop L1", "loop L2", "prepend-loop P"} << QStringList{"P", "L1", "L2", "P", "L1"};
}

void TestChatter::order()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, expected);
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    for (const QString& operation : qAsConst(operations))
        queue(chatter, operation);
    QVERIFY(chatter.start());
    QTRY_VERIFY(transcript.log.size() >= expected.size());
    QCOMPARE(transcript.log.mid(0, expected.size()), expected);
}

void TestChatter::ask_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QStringList>("expected");
    // The answered ask's long time-out would stall the test if the answer were lost.
    QTest::newRow("answered") << true << 60000 << QStringList{"A", "B"};
    QTest::newRow("unanswered") << false << 100 << QStringList{"A", "timeout:A", "B"};
}

void TestChatter::ask()
{
    QFETCH(bool, answer);
    QFETCH(int, timeoutMs);
    QFETCH(QStringList, expected);
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter, answer);
    const WordPtr question = makeAsk(timeoutMs, QStringLiteral("A"));
    chatter.append({question, makeTalk(QStringLiteral("B"))}, true);
    QVERIFY(chatter.start());
    // Unanswered, A's time-out is logged after A and before B, so a timed-out ask does not stop
    // the queue.
    QTRY_COMPARE(transcript.log, expected);
    QCOMPARE(transcript.timedOut.size(), answer ? 0 : 1);
    if (!answer)
        QCOMPARE(transcript.timedOut.first(), question);
}

void TestChatter::stopAfterQueuedWords()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    QSignalSpy started(&chatter, &Chatter::started);
    QSignalSpy stoped(&chatter, &Chatter::stoped);
    queue(chatter, QStringLiteral("once T1 T2"));
    queue(chatter, QStringLiteral("loop L1"));
    QVERIFY(chatter.start());
    // stop(false) straight after start lets the queued one-shot words finish, but no cyclic word
    // runs: the log is T1, T2 without L1.
    chatter.stop(false);
    QVERIFY(stoped.wait());
    QCOMPARE(started.count(), 1);
    QCOMPARE(transcript.log, (QStringList{"T1", "T2"}));
    QVERIFY(!chatter.active());
}

void TestChatter::stopNowEndsLongAsk()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    QSignalSpy stoped(&chatter, &Chatter::stoped);
    chatter.append({makeAsk(60000, QStringLiteral("A")), makeTalk(QStringLiteral("B"))}, true);
    QVERIFY(chatter.start());
    QTRY_COMPARE(transcript.log, QStringList{"A"});
    queue(chatter, QStringLiteral("once C")); // still pending when the stop comes
    QElapsedTimer clock;
    clock.start();
    // The forced stop must end the 60 s ask well within the 20 s wait, with no time-out, while B
    // is still announced and C is not.
    chatter.stop(true);
    QVERIFY(stoped.wait(20000));
    QVERIFY2(clock.elapsed() < 20000, "the waiting ask was not ended");
    QCOMPARE(transcript.log, (QStringList{"A", "B"})); // no time-out, C never ran
}

void TestChatter::clearOnlyOnceWords()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    chatter.append(
        {makeAsk(60000, QStringLiteral("A")), makeTalk(QStringLiteral("T1")), makeTalk(QStringLiteral("T2"))},
        true);
    queue(chatter, QStringLiteral("loop L1"));
    QVERIFY(chatter.start());
    QTRY_COMPARE(transcript.log, QStringList{"A"});
    // clear(true, false) is expected to drop T1 and T2, queued before the request, and keep the
    // cyclic L1; T3, queued after it, still runs, giving A, T3, then L1 repeating.
    chatter.clear(true, false);
    queue(chatter, QStringLiteral("once T3")); // queued after the request, before the next turn
    chatter.respond();
    QTRY_VERIFY(transcript.log.size() >= 5);
    QCOMPARE(transcript.log.mid(0, 5), (QStringList{"A", "T3", "L1", "L1", "L1"}));
}

void TestChatter::pauseOnlyWhileRunning()
{
    Chatter chatter;
    chatter.setInterval(2);
    QSignalSpy next(&chatter, &Chatter::nextWord);
    QSignalSpy started(&chatter, &Chatter::started);
    queue(chatter, QStringLiteral("loop L1"));
    WorkerGate gate(chatter);
    QVERIFY(gate.armed());
    QVERIFY(chatter.start());
    chatter.setPause(true); // the worker is held: still rsStarted
    QVERIFY(!chatter.pause());
    gate.open();
    QVERIFY(started.wait());
    QVERIFY(next.wait());

    chatter.setPause(true);
    QVERIFY(chatter.pause());
    // Let up to 20 announcements that were already under way arrive, each within 100 ms, before
    // counting.
    for (int drained = 0; drained < 20 && next.wait(100); ++drained) {
    }
    const int whilePaused = next.count();
    QVERIFY(!next.wait(300));
    QCOMPARE(next.count(), whilePaused);
    chatter.setPause(false);
    QVERIFY(!chatter.pause());
    QVERIFY(next.wait());
}

void TestChatter::stopForceBeforeStartedIsKept()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    QSignalSpy stoped(&chatter, &Chatter::stoped);
    queue(chatter, QStringLiteral("once T1"));
    WorkerGate gate(chatter);
    QVERIFY(gate.armed());
    QVERIFY(chatter.start());
    // The worker is still held in rsStarted; once the gate opens the stop must take effect, with
    // stoped emitted and T1 never announced.
    chatter.stopForce();
    gate.open();
    QVERIFY(stoped.wait());
    QVERIFY(!chatter.active());
    QVERIFY(transcript.log.isEmpty());

    // The chatter is whole again: it starts and talks (pending words went with the stop).
    QVERIFY(chatter.start());
    queue(chatter, QStringLiteral("once T2"));
    QTRY_COMPARE(transcript.log, QStringList{"T2"});
}

void TestChatter::plainWordsAreRefused_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("nullWord");
    QTest::addColumn<QString>("message");
    QTest::newRow("append") << "append" << false << "append Only a ChatterWord can be queued.";
    QTest::newRow("high priority") << "high" << false
                                   << "appendHighPriority Only a ChatterWord can be queued.";
    QTest::newRow("prepend") << "prepend" << false << "prepend Only a ChatterWord can be queued.";
    QTest::newRow("null word") << "append" << true << "append Only a ChatterWord can be queued.";
}

void TestChatter::plainWordsAreRefused()
{
    QFETCH(QString, operation);
    QFETCH(bool, nullWord);
    QFETCH(QString, message);
    std::atomic<bool> ran{false};
    const WordPtr plain = nullWord ? WordPtr() : WordPtr(new ProbeWord(&ran));
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    // Each refused word must log this debug line, named after the method; QTest fails if the
    // ignored message never comes. A null word is refused by append in the same way.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    if (operation == QLatin1String("append"))
        chatter.append(plain, true);
    else if (operation == QLatin1String("high"))
        chatter.appendHighPriority(plain, true);
    else
        chatter.prepend(plain, true);
    queue(chatter, QStringLiteral("once T"));
    QVERIFY(chatter.start());
    QTRY_COMPARE(transcript.log, QStringList{"T"});
    chatter.stopForce();
    // The refused word never ran, while T after it still did, so a refusal does not block the
    // queue.
    QVERIFY(!ran.load());
}

void TestChatter::cyclicPrependAtCursorZero()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    chatter.append({makeAsk(60000, QStringLiteral("L1")), makeTalk(QStringLiteral("L2"))}, false);
    QVERIFY(chatter.start());
    QTRY_COMPARE(transcript.log, QStringList{"L1"}); // the cursor is 0 while L1 waits
    // Prepended cyclic words while the cursor is 0 show up after L2, in reverse order, giving L1,
    // L2, P2, P1, L1.
    chatter.prepend({makeTalk(QStringLiteral("P1")), makeTalk(QStringLiteral("P2"))}, false);
    chatter.respond();
    QTRY_VERIFY(transcript.log.size() >= 5);
    QCOMPARE(transcript.log.mid(0, 5), (QStringList{"L1", "L2", "P2", "P1", "L1"}));
}

void TestChatter::delayCutShortByStopDelay()
{
    Chatter chatter;
    chatter.setInterval(2);
    Transcript transcript(chatter);
    // Delays the first turn by 60 s, so T can only be announced if stopDelay cuts the delay short;
    // the 200 ms wait shows it does not appear earlier.
    chatter.delay(60000, false);
    queue(chatter, QStringLiteral("once T"));
    QVERIFY(chatter.start());
    QSignalSpy next(&chatter, &Chatter::nextWord);
    QVERIFY(!next.wait(200));
    // A wake-up is not remembered, so repeat it until the delay is surely waiting.
    QTRY_VERIFY((chatter.stopDelay(), transcript.log == QStringList{"T"}));
}

void TestChatter::idleEngineWaits_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("nothing queued") << false;
    QTest::newRow("paused with cyclic words") << true;
}

// With interval 0 an engine with nothing to run must wait rather than turn. CPU time is
// measured, not wall time, so a loaded machine can only make the figure smaller.
void TestChatter::idleEngineWaits()
{
    QFETCH(bool, paused);
    Chatter chatter;
    // A new chatter's interval is 0, the case in which an idle engine could spin.
    QCOMPARE(chatter.interval(), 0);
    QSignalSpy started(&chatter, &Chatter::started);
    QSignalSpy next(&chatter, &Chatter::nextWord);
    if (paused)
        queue(chatter, QStringLiteral("loop L1"));
    QVERIFY(chatter.start());
    QVERIFY(started.wait());
    if (paused) {
        // Wait for at least one L1 before pausing, so the pause is tested while running.
        QVERIFY(next.count() > 0 || next.wait());
        chatter.setPause(true);
        while (next.wait(100)) { // let the announcements made before the pause arrive
        }
    }

    const qint64 before = processCpuTime();
    QThread::msleep(1000);
    const qint64 used = processCpuTime() - before;
    qInfo("CPU time of the idle engine over 1 s: %.1f ms", used / 1000.0);
    // The limit is 200 ms of CPU over 1 s of sleep, a fifth of one core for the whole process.
    QVERIFY2(used < 200 * 1000, qPrintable(QString::number(used / 1000) + " ms"));

    // Idle is not asleep for good: work that comes later still runs at once.
    next.clear();
    if (paused)
        chatter.setPause(false);
    else
        queue(chatter, QStringLiteral("once T"));
    QVERIFY(next.wait());
    // The first argument of the first nextWord after the wake-up must be the word that was
    // waiting.
    QCOMPARE(textOf(next.first().first().value<WordPtr>()),
             paused ? QStringLiteral("L1") : QStringLiteral("T"));
}

QTEST_GUILESS_MAIN(TestChatter)
#include "tst_chatter.moc"
